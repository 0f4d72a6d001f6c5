#pragma once
// A looping flip-book on a board: up to four sprite sheets from "VideoTextures/", shown at ten frames
// a second of game time on the board's "VideoScreen".
//
// A sheet W pixels wide and H high holds 16·H/W square frames of side W/4, four to a row, read row by
// row from the top. Sheets after the first hold 16 frames each.
// The sheets are big (a 1024-pixel square is 4 MB): they are read when the board shows and let go when
// it hides, so that a film costs no memory while its menu is away.

#include <array>
#include <string>
#include <string_view>

#include "menus/StaticMenuBoard.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace fw::menus {

class VideoMenuBoard : public StaticMenuBoard {
public:
    static constexpr float kFrameTime = 0.1f;     // seconds a frame shows
    static constexpr float kMaxFrameStep = 0.02f; // seconds a slow frame advances the film at most

    // Where frame i of the film is: the sheet (0 to 3) and the frame within it.
    struct FrameIndex {
        int sheet = 0;
        int frame = 0;
    };
    static FrameIndex LocateFrame(int i, int firstSheetFrames);
    // Frames a sheet of that size holds.
    static int FramesInSheet(int width, int height);
    // Texture offset and scale that show frame k of a width × height sheet on a screen `aspect` times as
    // high as it is wide: a band of that height centred in the square frame.
    static void FrameRect(int k, int width, int height, float aspect, Vector2& offset, Vector2& scale);

    // ---- hooks --------------------------------------------------------------------------------
    void Update() override;  // advances the film
    void OnEnable() override;   // reads the sheets
    void OnDisable() override;  // lets them go

    using StaticMenuBoard::Initialize;
    // Names the sheets (the fourth may be empty); reads them and shows frame 0 while the board shows.
    void Initialize(Menu* parentMenu, std::string_view video1Name, std::string_view video2Name,
                    std::string_view video3Name, std::string_view video4Name);
    void ShowFrame(int i);

    // ---- fields -------------------------------------------------------------------------------
    std::array<TexturePtr, 4> videoTextures;  // video1Texture … video4Texture
    float timeSinceLastVideoFrame = 0.0f;
    int videoFrameIndex = 0;
    int totalNumberOfFrames = 0;
    MaterialPtr videoMaterial;                // the screen's own material
    Ref<GameObject> videoScreenTransform;     // "VideoScreen"

private:
    void LoadSheets();
    std::array<std::string, 4> sheetNames_;
    bool sheetsLoaded_ = false;
};

}  // namespace fw::menus
