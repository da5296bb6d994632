// SPDX-License-Identifier: GPL-3.0-or-later
// The constellation window as a user works it: the inspector's fields, the editor and its
// synchronisation with the model, the constellation files, the automatic files at start, the
// scenario entries and the question before unsaved constellations are lost.
#include "KeyMap.h"
#include "TConsteToolForm.h"
#include "TSDIAppForm.h"
#include "TestSupport.h"
#include "TextFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// The first star's extra triple moves its position by 0.01 in x per year of epoch, which the epoch
// edit in the first window test relies on.
std::shared_ptr<catalog::StarTable> orionStars() {
    return testsupport::fixtureTable({{27989, 88.79f, 7.41f, 152, 0.45f, {0.01f, 0, 0}},
                                      {24436, 78.63f, -8.2f, 237, 0.18f},
                                      {32349, 101.29f, -16.72f, 2.64f, -1.44f}});
}

// Two constellations in the text format: the first with a colour and two stars, the second with no
// colour and one star; each HIP list ends with -1.
const char* kTwoConstellations =
    "Name:  オリオン座\nPos:   83.8222  5\nEpoch: 1991.25\nColor4ub: 1  2  3  255\n"
    "HIP: {\n  27989\n  24436\n-1\n}\n\n"
    "Name:  おおいぬ座\nPos:   100.00  -20.00\nEpoch: 2000.00\nHIP: {\n  32349\n-1\n}\n";

// Binary mode writes the bytes unchanged, so CR LF and code-page-932 bytes reach the file as
// given.
void writeFile(const std::filesystem::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary) << s;
}

// Each test has its own engine over the fixture stars and a constellation window on it; error
// messages are collected instead of shown, and any question about unsaved work fails the test.
struct WindowTest : ::testing::Test {
    HippUI e{orionStars(), {}, {}};
    TConsteToolForm w{e};
    std::vector<QString> errors;

    void SetUp() override {
        w.showError = [this](const QString& m) { errors.push_back(m); };
        w.askToSave = [] {
            ADD_FAILURE() << "nothing was unsaved";
            return TConsteToolForm::SaveAnswer::cancel;
        };
    }
    template <typename T> T* control(const char* name) { return w.findChild<T*>(name); }
    QTreeWidget* tree() { return control<QTreeWidget>("ConsteTreeView"); }
    // line −1 selects the constellation's top row, otherwise the given line under it.
    void select(int conste, int line = -1) {
        QTreeWidgetItem* top = tree()->topLevelItem(conste);
        tree()->setCurrentItem(line < 0 ? top : top->child(line));
    }
    // selectAll makes the typed text replace the field; Return ends the editing so the window
    // reads the field.
    void type(const char* field, const char* text) {
        auto* edit = control<QLineEdit>(field);
        edit->selectAll();
        const QString s = QString::fromUtf8(text);
        // Japanese text arrives whole from the input method.
        bool ascii = true;
        for (const QChar c : s)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(edit, s);
        else
            edit->insert(s);
        QTest::keyClick(edit, Qt::Key_Return); // editing finished
    }
    QString editorText() { return control<QPlainTextEdit>("ConsteEdit")->toPlainText(); }
    void showPage(int page) { control<QTabWidget>("PageControl")->setCurrentIndex(page); }
};

} // namespace

TEST_F(WindowTest, SelectingShowsAConstellationAndItsFieldsEditIt) {
    e.readText(kTwoConstellations);
    w.rebuildTree();
    ASSERT_EQ(tree()->topLevelItemCount(), 2);
    EXPECT_EQ(tree()->topLevelItem(0)->child(0)->text(0), "Line");
    int liveListRefills = 0;
    w.onConstellationsChanged = [&] { ++liveListRefills; };

    // Points that followed the epoch go back to the constellation's own epoch on selection.
    e.setEpoch(3000);
    e.followStarPositions();
    select(0, 0);
    const auto& orion = e.constellations[0];
    // Pos 83.8222 is shown with two decimals.
    EXPECT_EQ(control<QLineEdit>("ConsteRAEdit")->text(), "83.82");
    EXPECT_FLOAT_EQ(orion.ra, 83.82f) << "the shown value is stored back";
    EXPECT_EQ(control<QLineEdit>("ConsteEpochEdit")->text(), "1991.25");
    EXPECT_EQ(orion.lines[0].positions[0], e.catalogPosition[0]);
    auto* points = control<QTreeWidget>("LineListView");
    ASSERT_EQ(points->topLevelItemCount(), 2);
    EXPECT_EQ(points->topLevelItem(0)->text(0), "27989");
    EXPECT_EQ(points->topLevelItem(0)->text(1), "0.45");

    const struct {
        const char* field;
        const char* typed;
        std::array<uint8_t, 4> colour;
    } colours[] = {
        {"ConsteColorREdit", "300", {255, 2, 3, 255}},   {"ConsteColorREdit", "-5", {0, 2, 3, 255}},
        {"ConsteColorGEdit", "70000", {0, 255, 3, 255}}, // a 16-bit 4464
        {"ConsteColorGEdit", "40000", {0, 0, 3, 255}},   // a 16-bit -25536
        {"ConsteColorBEdit", "12x", {0, 0, 12, 255}},    // read as typed; "12x" is not a number
        {"ConsteColorBEdit", "200", {0, 0, 200, 255}},
    };
    for (const auto& c : colours) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        type(c.field, c.typed);
        EXPECT_EQ(orion.color, c.colour);
    }
    // The last value typed in R was −5, so the field shows the stored 0.
    EXPECT_EQ(control<QLineEdit>("ConsteColorREdit")->text(), "0")
        << "leaving the field shows the stored byte";

    type("ConsteNameEdit", "冬のオリオン");
    EXPECT_EQ(orion.name, "冬のオリオン");
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), "冬のオリオン");
    EXPECT_GT(liveListRefills, 0);
    // −1e39 lies beyond float range and is stored as −1e38.
    type("ConsteDECEdit", "-1e39");
    EXPECT_FLOAT_EQ(orion.dec, -1e38f);
    // Moving the epoch 1000 years from 1991.25 moves the first star's point by 1000 × 0.01 = 10 in
    // x.
    type("ConsteEpochEdit", "2991.25");
    EXPECT_FLOAT_EQ(orion.epoch, 2991.25f);
    EXPECT_FLOAT_EQ(orion.lines[0].positions[0].x, e.catalogPosition[0].x + 10) << "placed at the new epoch";
    control<QCheckBox>("ConsteDrawCheck")->click();
    EXPECT_EQ(orion.visible, 0);

    // The append button copies the view centre into the selected constellation's position, and the
    // rotation button aims the view's turn at that position.
    e.rotRA = 12.5f;
    e.rotDEC = -3.25f;
    control<QPushButton>("AppendCurrentPosButton")->click();
    EXPECT_FLOAT_EQ(orion.ra, 12.5f);
    EXPECT_FLOAT_EQ(orion.dec, -3.25f);
    control<QPushButton>("StartRotationButton")->click();
    EXPECT_FLOAT_EQ(e.turnTargetRA, 12.5f);
    EXPECT_EQ(e.constellations[1].name, "おおいぬ座") << "only the selected constellation changes";
}

TEST_F(WindowTest, EditorAndInspectorStayInStepUnlessTheUserSeparatesThem) {
    e.readText(kTwoConstellations);
    w.rebuildTree();
    showPage(1);
    // Page 1 is the editor; it holds the model's text without the final newline.
    EXPECT_EQ(editorText().toStdString() + "\n", e.writeText());
    // Text typed in the editor replaces the model on the way back to the inspector.
    control<QPlainTextEdit>("ConsteEdit")->setPlainText("Name:  や座\nHIP: {\n  27989\n  32349\n-1\n}\n");
    showPage(0);
    ASSERT_EQ(e.constellations.size(), 1u);
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), "や座");

    // Out of step, switching pages changes neither; the two commands move the text.
    control<QAction>("SyncEditorViewer")->trigger();
    EXPECT_FALSE(w.syncEditor);
    EXPECT_TRUE(control<QAction>("ConsteViewerAppend")->isEnabled());
    showPage(1);
    showPage(0);
    EXPECT_EQ(e.constellations.size(), 1u);
    control<QAction>("ConsteViewerAppend")->trigger();
    control<QAction>("ConsteViewerAppend")->trigger();
    EXPECT_EQ(e.constellations.size(), 3u) << "applying twice duplicates";
    control<QAction>("ConsteEditorOut")->trigger();
    EXPECT_TRUE(editorText().startsWith("Name:  や座")) << "written out after what was there";
    EXPECT_EQ(editorText().count("Name:"), 4);
}

TEST_F(WindowTest, SaveAsThenOpenGivesTheSameConstellations) {
    const auto dir = testsupport::tempDir("constewindow-files");
    e.readText(kTwoConstellations);
    w.rebuildTree();
    const std::string before = e.writeText();
    std::pair<QString, int> saveAnswer{QString::fromStdString((dir / "sky.avl").string()), 1};
    w.chooseSaveFile = [&](const QString&, const QString&, const QString&) { return saveAnswer; };

    // With no file yet, save goes to save as; filter 1 replaces the chosen .avl with .cdf, and the
    // title shows the path after its prefix.
    ASSERT_TRUE(w.FileSaveExecute()) << "after start there is no file yet: save asks for a name";
    EXPECT_EQ(w.currentFile, (dir / "sky.cdf").string()) << "the simulator filter gives .cdf";
    EXPECT_EQ(w.windowTitle().toStdString(), "星座線：" + (dir / "sky.cdf").string());
    const auto saved = textfiles::readBytes(dir / "sky.cdf");
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find("Name:  オリオン座\r\n"), std::string::npos) << "UTF-8 with CR LF";

    // FileNew empties the model and names the file Untitled; opening the saved file must then give
    // the same text back.
    control<QAction>("FileNew")->trigger();
    EXPECT_TRUE(e.constellations.empty());
    EXPECT_EQ(w.currentFile, "Untitled");
    w.chooseOpenFile = [&](const QString&, const QString&, const QString&) {
        return QString::fromStdString((dir / "sky.cdf").string());
    };
    control<QAction>("FileOpen")->trigger();
    EXPECT_EQ(e.writeText(), before);
    // Looking at a constellation or moving the epoch is not an edit to be saved.
    select(0);
    e.setEpoch(2500);
    e.followStarPositions();
    EXPECT_FALSE(w.hasUnsavedChanges());

    // A file from the original platform, in code page 932, opens too.
    writeFile(dir / "old.avl", textfiles::utf8ToCp932("Name:  ふたご座\r\nHIP: {\r\n  32349\r\n-1\r\n}\r\n"));
    w.chooseOpenFile = [&](const QString&, const QString&, const QString&) {
        return QString::fromStdString((dir / "old.avl").string());
    };
    control<QAction>("FileOpen")->trigger();
    ASSERT_EQ(e.constellations.size(), 1u);
    EXPECT_EQ(e.constellations[0].name, "ふたご座");
    EXPECT_TRUE(errors.empty());
}

TEST_F(WindowTest, AFailedSaveSaysWhyAndLeavesNothingHalfWritten) {
    // A folder where the file should go: the write fails whatever the user's rights.
    const auto dir = testsupport::tempDir("constewindow-failed");
    std::filesystem::create_directory(dir / "sky.avl");
    e.readText(kTwoConstellations);
    w.rebuildTree();
    w.chooseSaveFile = [&](const QString&, const QString&, const QString&) {
        return std::pair{QString::fromStdString((dir / "sky.avl").string()), 0};
    };
    // The window must report the path and, on a last line, a reason; leave only the folder in the
    // directory; keep no file name; and still count the work as unsaved.
    EXPECT_FALSE(w.FileSaveAsExecute());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains(QString::fromStdString((dir / "sky.avl").string())))
        << errors[0].toStdString();
    EXPECT_GT(errors[0].split('\n').last().size(), 0) << "and why";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file is left";
    EXPECT_TRUE(w.currentFile.empty()) << "the window does not claim the file it could not write";
    EXPECT_TRUE(w.hasUnsavedChanges());
}

namespace {

struct MainWindowConsteTest : ::testing::Test {
    std::filesystem::path dir = testsupport::tempDir("constewindow-main");
    std::unique_ptr<TSDIAppForm> form;
    // The settings file is written first so the form is built with it.
    void start(const std::string& ini) {
        writeFile(dir / "AstervaneSDI.INI", ini);
        TSDIAppForm::Tables t;
        t.stars = orionStars();
        form = std::make_unique<TSDIAppForm>(std::move(t), dir / "AstervaneSDI.INI");
    }
    HippUI& e() { return form->engine(); }
    TConsteToolForm& window() { return *form->consteToolForm(); }
};

} // namespace

TEST_F(MainWindowConsteTest, AutomaticFilesAtStartAndTheWindowCommands) {
    writeFile(dir / "start.avl", kTwoConstellations);
    writeFile(dir / "start.avn", textfiles::utf8ToCp932("シリウス:32349\r\n太陽:\r\n"));
    // Both automatic files are named in the HippToolForm section; the name file is in code page
    // 932 with CR LF.
    start("[HippToolForm]\nAutoConsteFile=" + (dir / "start.avl").string() +
          "\nAutoStarNameFile=" + (dir / "start.avn").string() + "\n");
    ASSERT_EQ(e().constellations.size(), 2u);
    EXPECT_EQ(window().windowTitle().toStdString(), "星座線：" + (dir / "start.avl").string());
    EXPECT_TRUE(window().currentFile.empty()) << "the automatic file is not the window's file";
    EXPECT_EQ(window().findChild<QTreeWidget*>("ConsteTreeView")->topLevelItemCount(), 2);
    ASSERT_EQ(e().names.size(), 2u);
    EXPECT_EQ(e().names[0].name, "シリウス");
    // Each entry line is kept as written, without the CR LF, and the line with no number still
    // gives a name entry.
    EXPECT_EQ(e().starNameLines, (std::vector<std::string>{"シリウス:32349", "太陽:"}));

    // The window's place and visibility follow the user into the settings.
    EXPECT_TRUE(window().isVisible());
    window().move(400, 300);
    // Moving the window updates the stored left edge at once, before any settings are written.
    EXPECT_EQ(form->toolSettings.consteWindow.left, 400);
    form->action("WindowConsteTool")->trigger();
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(form->toolSettings.consteWindow.visible);
    form->action("WindowConsteTool")->trigger();
    // After the command shows the window again, the window's own close command hides it.
    window().findChild<QAction*>("FileClose")->trigger();
    EXPECT_FALSE(form->action("WindowConsteTool")->isChecked()) << "hiding the window unchecks its command";
    form->action("HipparcosConsteToolAlwaysTop")->trigger();
    EXPECT_FALSE(window().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form->toolSettings.consteWindow.onTop);

    // A setup file's bare "default.avl" is the default sky beside the program.
    if (testsupport::haveBuiltTables()) {
        // default.avl comes from the built tables, hence the guard; the bare name is kept in the
        // settings as given.
        form->loadAutomaticConsteFile("default.avl");
        EXPECT_EQ(e().constellations.size(), 88u);
        EXPECT_EQ(form->toolSettings.AutoConsteFile, "default.avl");
    }
}

TEST_F(MainWindowConsteTest, ScenarioKeysSwitchConstellationFiles) {
    writeFile(dir / "a.avl", kTwoConstellations);
    writeFile(dir / "b.avl", "Name:  や座\nHIP: {\n  27989\n  32349\n-1\n}\n");
    // Each scenario line is a label, spaces or a tab, then a file; Right goes to the next line and
    // Left back.
    writeFile(dir / "scenario.txt",
              "冬  " + (dir / "a.avl").string() + "\n矢\t" + (dir / "b.avl").string() + "\n");
    // Empty automatic keys leave the model empty at start, so the counts come only from the
    // scenario files.
    start("[MainForm]\nScenarioFilePath=" + (dir / "scenario.txt").string() +
          "\n[HippToolForm]\nAutoConsteFile=\nAutoStarNameFile=\n");
    form->keyReleased(vk::Right, false);
    EXPECT_EQ(e().constellations.size(), 2u);
    EXPECT_EQ(window().windowTitle().toStdString(), "星座線" + (dir / "a.avl").string());
    form->keyReleased(vk::Right, false);
    ASSERT_EQ(e().constellations.size(), 1u);
    EXPECT_EQ(e().constellations[0].name, "や座");
    // The second scenario file also becomes the window's current file.
    EXPECT_EQ(window().currentFile, (dir / "b.avl").string());
    form->keyReleased(vk::Left, false);
    EXPECT_EQ(e().constellations[0].name, "オリオン座");
}

TEST_F(MainWindowConsteTest, ClosingAsksBeforeUnsavedConstellationsAreLost) {
    start("[HippToolForm]\nAutoConsteFile=\nAutoStarNameFile=\n");
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    int asked = 0;
    auto answer = TConsteToolForm::SaveAnswer::cancel;
    window().askToSave = [&] {
        ++asked;
        return answer;
    };
    // Nothing drawn: no question.
    e().addStar(27989);
    e().addStar(24436);
    form->HipparcosConsteFinishExecute();
    EXPECT_EQ(window().findChild<QTreeWidget*>("ConsteTreeView")->topLevelItemCount(), 1);

    EXPECT_FALSE(form->close()) << "cancel keeps the program open";
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(form->isVisible());

    // Saving from the question saves the new constellation, then the program closes.
    answer = TConsteToolForm::SaveAnswer::save;
    // The save answer leads to save as; the name without an extension gets .avl from filter 0.
    window().chooseSaveFile = [&](const QString&, const QString&, const QString&) {
        return std::pair{QString::fromStdString((dir / "drawn").string()), 0};
    };
    EXPECT_TRUE(form->close());
    EXPECT_EQ(asked, 2);
    // A fresh model over the same stars reads the file back, so the check covers what reached the
    // disk.
    HippConste saved(orionStars());
    saved.readText(*textfiles::readText(dir / "drawn.avl"));
    ASSERT_EQ(saved.constellations.size(), 1u);
    EXPECT_EQ(saved.constellations[0].lines[0].hipNumbers, (std::vector<int32_t>{27989, 24436}));
}
