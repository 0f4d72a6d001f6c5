// The fixed reference scene: 4,096 unit cubes in a 64×64 grid, each its own object, one lit material
// with a mipmapped 256×256 checker, one sun, 0.25 grey ambient, no fog, at 960×540 offscreen.
// 60 frames of warm-up, then 300 timed frames.
#include <cstdio>

#include "GlBenchWindow.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"

int main() {
    fw::bench::GlBench gl(960, 540);
    fw::Engine& engine = *gl.engine;
    fw::SceneLighting& light = gl.render->lighting();
    light.sunDirection = {0.5f, -1.0f, 0.3f};
    light.sunColor = fw::Color(1, 1, 1);
    light.ambientSky = light.ambientGround = fw::Color(0.25f, 0.25f, 0.25f);
    light.fog = false;

    auto checker = fw::ProceduralTextures::Checker(256, 32, fw::Color(1, 1, 1), fw::Color(0.2f, 0.2f, 0.2f));
    checker->mipmaps = true;
    checker->wrap = fw::TextureWrap::Repeat;
    auto material = std::make_shared<fw::Material>();
    material->mainTexture = checker;
    material->lit = true;
    auto cube = fw::MeshBuilder::Box(fw::Vector3(1.0f));
    {
        fw::CreationBatch batch(engine);
        for (int i = 0; i < 64; ++i) {
            for (int j = 0; j < 64; ++j) {
                fw::GameObject* g = engine.CreateGameObject("Cube");
                g->transform().SetPosition({1.5f * float(i), 0.0f, 1.5f * float(j)});
                auto* r = g->AddComponent<fw::MeshRenderer>();
                r->mesh = cube;
                r->SetSharedMaterial(material);
            }
        }
        fw::GameObject* eye = engine.CreateGameObject("Camera");
        eye->transform().SetPosition({-10.0f, 30.0f, -10.0f});
        eye->transform().LookAt({47.25f, 0.0f, 47.25f});
        auto* camera = eye->AddComponent<fw::Camera>();
        camera->fieldOfView = 60.0f;
        camera->nearClipPlane = 0.1f;
        camera->farClipPlane = 500.0f;
        camera->backgroundColor = fw::Color(0.35f, 0.45f, 0.6f);
    }
    gl.Run(60, false);
    // Each frame flushed to the driver at its end, as a real swap does.
    fw::bench::FrameTimes t = gl.Run(300, false);
    std::printf("reference scene: %.1f fps\n", t.frames / t.wallSeconds);
    t.Print("reference scene, flushed per frame");
    gl.Run(300, true).Print("reference scene, finished per frame");
    gl.Run(300, false, false).Print("reference scene, never flushed (the driver may drop unseen frames)");
    return 0;
}
