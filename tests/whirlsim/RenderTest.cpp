// Pixels: labels, bodies, the panel and the default scene drawn in a real GL context.

#include "BmpFixtures.h"
#include "ScriptFixture.h"

#include <GL/gl.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

bool IsPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

std::array<float, 3> PixelAt(int x, int y) {
    std::array<float, 3> rgb{};
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_FLOAT, rgb.data());
    return rgb;
}

// Counts pixels brighter than a threshold in a window region of the back buffer.
int BrightPixels(int x, int y, int w, int h, float threshold = 0.5f) {
    std::vector<float> rgb(static_cast<std::size_t>(w) * h * 3);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, w, h, GL_RGB, GL_FLOAT, rgb.data());
    int bright = 0;
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        if (rgb[i] + rgb[i + 1] + rgb[i + 2] > 3 * threshold) ++bright;
    return bright;
}

} // namespace

TEST(TextBitmap, WhiteLettersOnATransparentPowerOfTwoBlock) {
    const TextBitmap label("海王星 Neptune", nullptr, TextBitmap::kDefaultHeight);
    EXPECT_TRUE(IsPowerOfTwo(label.Width()));
    EXPECT_TRUE(IsPowerOfTwo(label.Height()));
    EXPECT_GE(label.Width(), 64); // seven Japanese and Latin glyphs and a space
    int letters = 0;
    const auto& pixels = label.Pixels();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(label.Width()) * label.Height() * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const float r = pixels[i], g = pixels[i + 1], b = pixels[i + 2], a = pixels[i + 3];
        EXPECT_TRUE(r == g && g == b);
        EXPECT_EQ(a, r > 0 ? 1.0f : 0.0f);
        if (r > 0.9f) ++letters;
    }
    EXPECT_GT(letters, 50);
    // Malformed UTF-8 still gives a label.
    const TextBitmap broken(std::string("\xE6\xB5", 2) + "\xFF", nullptr, 16);
    EXPECT_TRUE(IsPowerOfTwo(broken.Width()));
}

using RenderTest = ScriptFixture;

TEST_F(RenderTest, SelfLitBodyNameAndPanelLabelAreDrawn) {
    ASSERT_TRUE(Run(R"(
        planet = Planet:new()
        planet.r = 0
        planet.d = 0.5
        planet.head_light = 1
        planet.orbit_show = 0
        planet:SetupName("木星")
        GetScene():AddChild(planet)
        GetCamera():SetRTP(30, 0, 0)
        GetPanel():SetupTimeScale("1日/秒")
    )"));
    simulator->FinishStartUp(0, 1, 1);
    simulator->Tick();
    simulator->Render();
    // The body fills the centre in white; above it, its name.
    const auto centre = PixelAt(400, 300);
    EXPECT_GT(centre[0], 0.95f);
    EXPECT_GT(centre[2], 0.95f);
    EXPECT_GT(BrightPixels(340, 330, 120, 60), 20);
    // The panel's label sits right of the ring in the lower-left corner, although its corner
    // lies on the window's edge.
    EXPECT_GT(BrightPixels(70, 0, 150, 40), 20);

    // Without its name and panel text the same regions stay dark.
    ASSERT_TRUE(Run("planet:SetupName('') GetPanel():SetupTimeScale('')"));
    simulator->Render();
    EXPECT_EQ(BrightPixels(340, 330, 120, 60), 0);
    EXPECT_EQ(BrightPixels(70, 0, 150, 40), 0);
    ASSERT_TRUE(Run("planet:delete()"));
}

TEST_F(RenderTest, TexturedBodyShowsItsTexture) {
    const auto path = std::filesystem::temp_directory_path() / "whirlsim_red.bmp";
    {
        // A plain red 8 × 4 texture.
        const auto file = MakeBmp(8, 4, [](int, int) { return std::array<unsigned char, 3>{255, 0, 0}; });
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    }
    ASSERT_TRUE(Run("planet = Planet:new() planet.r = 0 planet.d = 2 planet.head_light = 1 "
                    "planet.orbit_show = 0 GetScene():AddChild(planet) GetCamera():SetRTP(30, 0, 0) "
                    "print(planet:SetupTexture('" +
                    path.string() + "'))"));
    EXPECT_EQ(Printed(), "1\n");
    simulator->FinishStartUp(0, 1, 1);
    simulator->Tick();
    simulator->Render();
    // Seen from above: the pole is the texture's top row, which must not fade into a border.
    const auto centre = PixelAt(400, 300);
    EXPECT_GT(centre[0], 0.9f);
    EXPECT_LT(centre[1], 0.1f);
    std::filesystem::remove(path);
    ASSERT_TRUE(Run("planet:delete()"));
}

TEST_F(RenderTest, DefaultSceneBuildsAndDraws) {
    const std::filesystem::path bin = WHIRLSIM_BIN_DIR;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(bin);
    simulator->Script().SetGlobalString("whirlsim_parameter", "solar");
    EXPECT_TRUE(simulator->Script().RunFile("whirlsim.lua"));
    simulator->FinishStartUp(0, 1, 1);
    std::filesystem::current_path(previous);
    EXPECT_TRUE(errors.empty()) << errors.front();

    // The origin, the Sun and eight planets, named in Japanese, every texture loaded.
    ASSERT_EQ(simulator->ObjectList().size(), 10u);
    const char* names[] = {"太陽", "水星", "金星", "地球", "火星", "木星", "土星", "天王星", "海王星"};
    for (std::size_t i = 0; i < 9; ++i) {
        TDObject* object = simulator->ObjectList()[i + 1].get();
        EXPECT_STREQ(object->GetPropString("name"), names[i]);
        if (auto* planet = dynamic_cast<Planet*>(object)) {
            EXPECT_TRUE(planet->HasTexture()) << names[i];
        }
    }
    for (int i = 0; i < 5; ++i)
        simulator->Tick();
    simulator->Render();
    EXPECT_GT(BrightPixels(0, 0, 800, 600), 200); // the Sun, orbits, bodies and names

    // Its keys: presets change every planet's time scale and the panel's text.
    simulator->Keyboard('4');
    EXPECT_DOUBLE_EQ(dynamic_cast<Planet*>(simulator->ObjectList()[4].get())->time_scale, 365.25);
    EXPECT_EQ(simulator->panel.TimeScale(), "1年/秒");
    simulator->Keyboard('c');
    EXPECT_EQ(simulator->panel.TimeScale(), "2年/秒");
    simulator->Keyboard('x');
    EXPECT_EQ(simulator->panel.TimeScale(), "停止");
    const double r = simulator->camera.r;
    simulator->Keyboard('+');
    EXPECT_DOUBLE_EQ(simulator->camera.r, r * 0.8);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // destroy() deletes what the scene made.
    const ObjectRef sun = simulator->ObjectList()[1];
    simulator.reset();
    EXPECT_EQ(sun.get(), nullptr);
}
