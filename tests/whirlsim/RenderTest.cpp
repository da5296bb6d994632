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

// A text of any length is cut off at the widest block, so its label never grows beyond a few
// megabytes; the letters run up to the cut.
TEST(TextBitmap, TextWiderThanTheWidestBlockIsCutOff) {
    std::string dashes;
    for (int i = 0; i < 440000; ++i)
        dashes += "⸻";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {{"400 letters", std::string(400, 'W')}, {"440,000 three-em dashes", dashes}};
    for (const auto& c : cases) {
        const TextBitmap label(c.text, nullptr, TextBitmap::kDefaultHeight);
        EXPECT_EQ(label.Width(), TextBitmap::kMaxWidth) << c.what;
        EXPECT_TRUE(IsPowerOfTwo(label.Height())) << c.what;
        EXPECT_LE(label.Height(), TextBitmap::kMaxHeight) << c.what;
        const auto& pixels = label.Pixels();
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(label.Width()) * label.Height() * 4) << c.what;
        int litNearTheCut = 0;
        for (int row = 0; row < label.Height(); ++row)
            for (int x = label.Width() - 32; x < label.Width(); ++x)
                if (pixels[(static_cast<std::size_t>(row) * label.Width() + x) * 4 + 3] > 0) ++litNearTheCut;
        EXPECT_GT(litNearTheCut, 0) << c.what;
    }
}

using RenderTest = ScriptFixture;

TEST_F(RenderTest, EndlessNamesAndPanelTextsAreDrawnCutOff) {
    ASSERT_TRUE(Run(R"(
        planet = Planet:new()
        planet.r = 0
        planet.head_light = 1
        planet.orbit_show = 0
        planet:SetupName(string.rep("⸻", 440000))
        GetScene():AddChild(planet)
        GetCamera():SetRTP(30, 0, 0)
        GetPanel():SetupName(string.rep("⸻", 440000))
        GetPanel():SetupTimeScale(string.rep("x", 200000))
    )"));
    simulator->FinishStartUp(0, 1, 1);
    simulator->Tick();
    simulator->Render();
    EXPECT_EQ(Global<Planet>("planet")->NameLabel()->Width(), TextBitmap::kMaxWidth);
    EXPECT_GT(BrightPixels(400, 330, 400, 40), 100); // the name runs to the window's edge
    EXPECT_GT(BrightPixels(70, 0, 730, 40), 100);    // and so does the panel's text
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(Run("planet:delete()"));
}

TEST_F(RenderTest, TextureLargerThanATextureMayBeIsRefused) {
    // A valid 16384 × 16384 file, 805 MB long, whose pixels are a hole in the file.
    const auto path = std::filesystem::temp_directory_path() / "whirlsim_huge.bmp";
    WriteSparseBmp(path, 16384, 16384);
    ASSERT_TRUE(Run("planet = Planet:new() print(planet:SetupTexture('" + path.string() + "'))"));
    std::filesystem::remove(path);
    EXPECT_EQ(Printed(), "0\n");
    EXPECT_FALSE(Global<Planet>("planet")->HasTexture());
    ASSERT_TRUE(Run("planet:delete()"));
}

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

void LoadDefaultScene(Simulator& simulator) {
    const std::filesystem::path bin = WHIRLSIM_BIN_DIR;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(bin);
    simulator.Script().SetGlobalString("whirlsim_parameter", "solar");
    EXPECT_TRUE(simulator.Script().RunFile("whirlsim.lua"));
    simulator.FinishStartUp(0, 1, 1);
    std::filesystem::current_path(previous);
}

TEST_F(RenderTest, DefaultSceneBuildsAndDraws) {
    LoadDefaultScene(*simulator);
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

// A preset key sets its rate running forward, whatever c, z and x did before, stop included.
TEST_F(RenderTest, DefaultScenePresetsSetTheirRateRunning) {
    LoadDefaultScene(*simulator);
    // Neptune: far from the end of its period, so no tick wraps its time.
    const auto* neptune = dynamic_cast<Planet*>(simulator->ObjectList()[9].get());
    ASSERT_NE(neptune, nullptr);
    const struct {
        const char* before;
        char preset;
        const char* text;
        double timeScale;
    } cases[] = {
        {"x", '3', "30日/秒", 30}, {"x", '4', "1年/秒", 365.25},   {"zz", '1', "1日/秒", 1},
        {"zzz", '2', "7日/秒", 7}, {"cc", '5', "10年/秒", 3652.5},
    };
    for (const auto& c : cases) {
        for (const char* key = c.before; *key; ++key)
            simulator->Keyboard(static_cast<unsigned char>(*key));
        simulator->Keyboard(static_cast<unsigned char>(c.preset));
        EXPECT_EQ(simulator->panel.TimeScale(), c.text) << c.before << " then " << c.preset;
        EXPECT_DOUBLE_EQ(simulator->timeStep, Simulator::kTimeStep) << c.before << " then " << c.preset;
        EXPECT_DOUBLE_EQ(neptune->time_scale, c.timeScale);
        const double t = neptune->t;
        simulator->Tick();
        EXPECT_NEAR(neptune->t - t, Simulator::kTimeStep * c.timeScale, 1e-9)
            << c.before << " then " << c.preset;
    }
    // c, z and x still change the rate the panel shows.
    simulator->Keyboard('c');
    EXPECT_EQ(simulator->panel.TimeScale(), "20年/秒");
    simulator->Keyboard('x');
    EXPECT_EQ(simulator->panel.TimeScale(), "停止");
    EXPECT_TRUE(errors.empty()) << errors.front();
}
