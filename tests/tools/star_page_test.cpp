// The star page: what it shows for a selected star, and selection by HIP number and by
// a line of the star list.
#include "StarWindowFixture.h"

#include <QTest>

#include <map>

// Each case selects a star by the typed text, then compares only the fields it names and the
// window caption. Sirius at 2.5 pc gives parallax 1000/2.5 = 400, 8.2 ly and absolute magnitude
// −1.44 + 5 − 5·log10 2.5 ≈ 1.57; star 5 at 50 pc gives 163.1 ly and 4 + 5 − 8.49 ≈ 0.51.
TEST_F(StarWindowTest, StarPageShowsTheSelectedStar) {
    using Fields = std::map<std::string, QString>;
    const struct {
        const char* typed;
        int hip;
        Fields fields;
        QString caption;
    } cases[] = {
        {"32349",
         32349,
         {{"ComboBoxHIP", "32349"},
          {"EditRA", "06 45 09.00"},
          {"EditDEC", "-16 42 58.0"},
          {"EditMag", "-1.44 abs:1.57 hip:-1.44"},
          {"EditBV", "0.009"},
          {"EditParallax", "400"},
          {"EditPlxErr", "1.58"},
          {"EditDistance", "2.5 sun:2.5"},
          {"EditVr", "-5.5"},
          {"LabelStarName", "シリウス"}},
         "32349 シリウス -1.44等 8.2光年 (絶対等級:1.57等)"},
        // A star without radial velocity and not in the star list.
        {"5",
         5,
         {{"EditVr", "0"}, {"EditDistance", "50 sun:50"}, {"LabelStarName", ""}},
         "5  4等 163.1光年 (絶対等級:0.51等)"},
        // A star without parallax sits at 100,000 pc with absolute magnitude -25.
        {"7",
         7,
         {{"EditParallax", "0"}, {"EditDistance", "100000 sun:100000"}, {"EditMag", "9 abs:-25 hip:9"}},
         "7  9等 326200光年 (絶対等級:-25等)"},
        // The Sun: no position, parallax or motion; its distance and the Earth's.
        {"太陽",
         0,
         {{"ComboBoxHIP", "太陽"},
          {"EditRA", ""},
          {"EditDEC", ""},
          {"EditVI", ""},
          {"EditParallax", ""},
          {"EditPlxErr", ""},
          {"EditPmRA", ""},
          {"EditPmDEC", ""},
          {"EditVr", ""},
          {"EditMag", "-26.74 abs:4.83 hip:-26.74"},
          {"EditDistance", "0 earth:149597870.1km"},
          {"LabelStarName", "太陽"}},
         "太陽-26.74等 0光年 (絶対等級:4.83等)"},
    };
    for (const auto& c : cases) {
        window->selectStarByText(c.typed);
        EXPECT_EQ(e().picked.hip, c.hip) << c.typed;
        // A name is looked up as a line edit, then as a label, and otherwise the HIP list's
        // current text is read.
        for (const auto& [name, shown] : c.fields) {
            QString value;
            if (auto* f = window->findChild<QLineEdit*>(QString::fromStdString(name)))
                value = f->text();
            else if (auto* l = window->findChild<QLabel*>(QString::fromStdString(name)))
                value = l->text();
            else
                value = find<QComboBox>("ComboBoxHIP")->currentText();
            EXPECT_EQ(value, shown) << c.typed << " " << name;
        }
        EXPECT_EQ(form->windowTitle(), c.caption) << c.typed;
    }

    // Index -1 clears the selection: the fields empty and the caption falls back to the program
    // name.
    e().selectByIndex(-1);
    window->refreshStar();
    EXPECT_EQ(text("EditMag"), "");
    EXPECT_EQ(find<QComboBox>("ComboBoxHIP")->currentText(), "");
    EXPECT_EQ(form->windowTitle(), "Astervane2");
}

TEST_F(StarWindowTest, HipFieldSelectsByNumberAndByListLine) {
    auto* hip = find<QComboBox>("ComboBoxHIP");
    QTest::keyClicks(hip->lineEdit(), "24436");
    EXPECT_EQ(e().picked.hip, 24436) << "typing a HIP number selects its star";
    EXPECT_EQ(hip->currentText(), "24436") << "the field keeps what was typed";
    const QString rigelDistance = text("EditDistance");

    // A number with no star clears the selection but leaves the previous star's text in the
    // fields.
    hip->lineEdit()->clear();
    QTest::keyClicks(hip->lineEdit(), "999999");
    EXPECT_EQ(e().picked.index, -1) << "a number that is no HIP number clears the selection";
    EXPECT_EQ(text("EditDistance"), rigelDistance) << "and leaves the fields as they were";

    // Built-in list lines hold a leading space, the HIP number and a name; choosing one leaves
    // just the number in the field.
    const int sirius = hip->findText(" 32349 シリウス");
    ASSERT_GE(sirius, 0) << "the built-in list names the bright stars";
    choose("ComboBoxHIP", sirius);
    EXPECT_EQ(e().picked.hip, 32349);
    EXPECT_EQ(hip->currentText(), "32349");

    // A star-name file's lines replace the built-in list.
    window->setStarListLines({"リゲル:24436", "太陽", ""});
    EXPECT_EQ(hip->count(), 3);
    choose("ComboBoxHIP", 0);
    EXPECT_EQ(e().picked.hip, 24436);
    EXPECT_TRUE(form->windowTitle().startsWith("24436 リゲル ")) << form->windowTitle().toStdString();
    choose("ComboBoxHIP", 1);
    EXPECT_EQ(e().picked.index, e().sunIndex);
}

// The popup holds the main window's actions by object name, with "-" for a separator, in this
// order.
TEST_F(StarWindowTest, StarPageCommandsComeFromTheMainWindow) {
    auto* menu = window->findChild<QMenu*>("PopupMenuStar");
    ASSERT_NE(menu, nullptr);
    QStringList names;
    for (QAction* a : menu->actions())
        names << (a->isSeparator() ? "-" : a->objectName());
    EXPECT_EQ(names, QStringList({"HipparcosViewTargetStar", "HipparcosStartMotion", "HipparcosAddLine", "-",
                                  "HipparcosBackToTheSun"}));
}

TEST(StarWindowCatalogue, SiriusFromTheCatalogue) {
    ASTERVANE_REQUIRE_TABLES();
    TSDIAppForm::Tables t;
    t.stars = testsupport::builtStarTable();
    TSDIAppForm form(std::move(t), testsupport::tempDir("sirius") / "AstervaneSDI.INI");
    THippToolForm* window = form.hippTool();
    // A list line's full text, leading space included, selects like choosing that line.
    window->selectStarByText(" 32349 シリウス");
    auto field = [&](const char* name) { return window->findChild<QLineEdit*>(name)->text(); };
    EXPECT_EQ(form.engine().picked.hip, 32349);
    EXPECT_TRUE(field("EditMag").startsWith("-1.44 abs:")) << field("EditMag").toStdString();
    EXPECT_EQ(field("EditParallax"), "379.21");
    EXPECT_EQ(field("EditDistance"), "2.64 sun:2.64");
    EXPECT_TRUE(field("EditRA").startsWith("06 45 ")) << field("EditRA").toStdString();
    EXPECT_TRUE(field("EditDEC").startsWith("-16 4")) << field("EditDEC").toStdString();
    EXPECT_TRUE(form.windowTitle().startsWith("32349 シリウス -1.44等 8.6光年"))
        << form.windowTitle().toStdString();

    window->selectStarByText("24436");
    EXPECT_EQ(window->findChild<QLabel*>("LabelStarName")->text(), "リゲル");
}
