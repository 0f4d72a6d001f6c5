/*
 * Plays a film from up to four texture sheets, each a grid of frames four across. Initialize finds
 * the screen and notes the sheet names; the textures load once the board is active and are let go
 * in OnDisable. Update counts time and steps the frame number round, and ShowFrame turns that
 * number into a sheet and a cell and points the material there.
 */
#include "menus/VideoMenuBoard.h"

#include <algorithm>
#include <string>

#include "core/TextureResource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/render/MeshRenderer.h"

namespace fw::menus {

// Frames are square and a quarter of the sheet wide, which gives 4 * height / width rows of four:
// 1024 by 512 holds 8.
int VideoMenuBoard::FramesInSheet(int width, int height) { return width > 0 ? 16 * height / width : 0; }

// Sheets after the first are taken to hold 16 frames. With 8 in the first, frame 10 is frame 2 of
// the second; with 0, as when the first is missing, counting begins on the second.
VideoMenuBoard::FrameIndex VideoMenuBoard::LocateFrame(int i, int firstSheetFrames) {
    const int m = firstSheetFrames;
    if (i < m) return {0, i};
    if (i < m + 16) return {1, i - m};
    if (i < m + 32) return {2, i - m - 16};
    return {3, i - m - 32};
}

// Rows count from the top, offsets from the bottom. A screen lower than wide shows the middle of
// its cell: k 5 in 1024 by 512 with aspect 0.75 gives offset (0.25, 0.0625) and scale (0.25,
// 0.375).
void VideoMenuBoard::FrameRect(int k, int width, int height, float aspect, Vector2& offset, Vector2& scale) {
    const int side = width / 4;
    const int rows = side > 0 ? height / side : 1;
    const float row = 1.0f / float(std::max(rows, 1));
    offset = {float(k % 4) * 0.25f, 1.0f - row * (1.0f + float(k / 4) - (1.0f - aspect) * 0.5f)};
    scale = {0.25f, aspect * row};
}

void VideoMenuBoard::Initialize(Menu* parentMenu, std::string_view video1Name, std::string_view video2Name,
                                std::string_view video3Name, std::string_view video4Name) {
    StaticMenuBoard::Initialize(parentMenu, nullptr, {});
    Transform* screen = transform().Find("VideoScreen");
    videoScreenTransform = screen ? &screen->gameObject() : nullptr;
    auto* renderer = screen ? screen->gameObject().GetComponent<MeshRenderer>() : nullptr;
    if (renderer) renderer->material();  // the screen's own copy, so that other boards keep their frames
    videoMaterial = renderer ? renderer->sharedMaterial() : nullptr;
    sheetNames_ = {std::string(video1Name), std::string(video2Name), std::string(video3Name), std::string(video4Name)};
    sheetsLoaded_ = false;
    videoFrameIndex = 0;
    timeSinceLastVideoFrame = 0.0f;
    if (gameObject().activeInHierarchy()) LoadSheets();
}

void VideoMenuBoard::LoadSheets() {
    sheetsLoaded_ = true;
    totalNumberOfFrames = 0;
    for (size_t s = 0; s < 4; ++s) {
        videoTextures[s] = nullptr;
        if (sheetNames_[s].empty()) continue;
        const std::string path = "VideoTextures/" + sheetNames_[s];
        TexturePtr sheet = core::LoadTextureResource(path);
        if (!sheet) {
            engine().resources().ReportMissing(path);
            continue;
        }
        totalNumberOfFrames += FramesInSheet(sheet->width(), sheet->height());
        videoTextures[s] = std::move(sheet);
    }
    // A board enabled again goes on at the frame where it stopped, if the sheets still reach that
    // far.
    ShowFrame(videoFrameIndex < totalNumberOfFrames ? videoFrameIndex : 0);
}

void VideoMenuBoard::OnEnable() {
    if (!sheetsLoaded_ && !sheetNames_[0].empty()) LoadSheets();
}

void VideoMenuBoard::OnDisable() {
    if (!sheetsLoaded_) return;
    sheetsLoaded_ = false;
    videoTextures = {};
    if (videoMaterial) videoMaterial->mainTexture = nullptr;
}

void VideoMenuBoard::ShowFrame(int i) {
    const TexturePtr& first = videoTextures[0];
    const int m = first ? FramesInSheet(first->width(), first->height()) : 0;
    const FrameIndex at = LocateFrame(i, m);
    const TexturePtr& sheet = videoTextures[size_t(at.sheet)];
    GameObject* screen = videoScreenTransform.get();
    // When the frame's sheet is missing, the picture shown before stays.
    if (!sheet || !videoMaterial || !screen) return;
    const Vector3& s = screen->transform().localScale();
    const float aspect = s.x != 0.0f ? s.y / s.x : 1.0f;
    videoMaterial->mainTexture = sheet;
    FrameRect(at.frame, sheet->width(), sheet->height(), aspect, videoMaterial->mainTextureOffset,
              videoMaterial->mainTextureScale);
}

void VideoMenuBoard::Update() {
    if (totalNumberOfFrames == 0) return;
    timeSinceLastVideoFrame += std::min(kMaxFrameStep, time().deltaTime);
    if (timeSinceLastVideoFrame <= kFrameTime) return;
    // Starting again from zero drops any remainder, so a long hitch delays the film and skips no
    // frames.
    timeSinceLastVideoFrame = 0.0f;
    videoFrameIndex = (videoFrameIndex + 1) % totalNumberOfFrames;
    ShowFrame(videoFrameIndex);
}

}  // namespace fw::menus
