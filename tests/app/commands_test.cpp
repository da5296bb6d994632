// SPDX-License-Identifier: GPL-3.0-or-later
// Commands of the menus: the radio groups, the tool-window commands, the constellation
// window's open command, and the help command.
#include "TSDIAppForm.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

using windowtest::fixtureTables;

namespace {

// Each test gets a fresh temporary folder and a main window built over the fixture stars with its
// settings file there; action looks commands up by object name.
struct CommandsTest : ::testing::Test {
    std::filesystem::path dir = testsupport::tempDir("commands");
    std::unique_ptr<TSDIAppForm> form =
        std::make_unique<TSDIAppForm>(fixtureTables(), dir / "AstervaneSDI.INI");
    QAction* action(const char* name) { return form->action(name); }
};

// Every action in menu and its submenus.
QList<QAction*> allActions(QMenu* menu) {
    QList<QAction*> out;
    for (QAction* a : menu->actions()) {
        out.append(a);
        if (a->menu()) out.append(allActions(a->menu()));
    }
    return out;
}

} // namespace

TEST_F(CommandsTest, ModeGroupsAreRadioItemsInBothMenus) {
    auto* popup = form->findChild<QMenu*>("PopupMenu1");
    ASSERT_TRUE(popup);
    QList<QAction*> mainMenu;
    for (QAction* top : form->menuBar()->actions())
        if (top->menu()) mainMenu.append(allActions(top->menu()));
    const QList<QAction*> popupMenu = allActions(popup);
    // For each group: one exclusive QActionGroup shared by all its actions, each reachable from
    // both the menu bar and the popup menu.
    for (auto group : {std::initializer_list<const char*>{"HipparcosPointingMode", "HipparcosTravelingMode",
                                                          "HipparcosLineMode"},
                       {"HipparcosMagVisual", "HipparcosMagAbsolute", "HipparcosMagHipp"},
                       {"HipparcosPerspectiveMode", "HipparcosMapMode"}}) {
        QActionGroup* radio = action(*group.begin())->actionGroup();
        ASSERT_TRUE(radio) << *group.begin();
        EXPECT_TRUE(radio->isExclusive());
        for (const char* name : group) {
            SCOPED_TRACE(name);
            EXPECT_EQ(action(name)->actionGroup(), radio);
            EXPECT_TRUE(mainMenu.contains(action(name)));
            EXPECT_TRUE(popupMenu.contains(action(name)));
        }
        // Choosing a mode checks it alone, and choosing it again keeps it checked.
        for (const char* name : group) {
            action(name)->trigger();
            action(name)->trigger();
            for (const char* other : group)
                EXPECT_EQ(action(other)->isChecked(), other == name) << name;
        }
    }
    // The last action of each group is the one left checked, so map mode, line mode and the
    // Hipparcos magnitude are what the engine and form now hold.
    EXPECT_EQ(form->engine().projection, 1);
    EXPECT_EQ(form->clickMode, 2);
    EXPECT_EQ(form->engine().magnitude, 0);
}

TEST_F(CommandsTest, ToolWindowCommandsKeepTheirSettings) {
    form->characterTyped('L'); // constellation window
    form->characterTyped('I'); // star window
    // After the two keys and this command both windows are hidden and only the star window stays
    // on top.
    action("HipparcosConsteToolAlwaysTop")->trigger();
    EXPECT_FALSE(action("WindowConsteTool")->isChecked());
    EXPECT_FALSE(form->toolSettings.consteWindow.visible);
    EXPECT_FALSE(form->toolSettings.starWindow.visible);
    EXPECT_FALSE(form->toolSettings.consteWindow.onTop);
    EXPECT_TRUE(form->toolSettings.starWindow.onTop);
    ASSERT_TRUE(form->writeAllSettings(dir / "out.INI"));
    // Each key is read with a default opposite to the expected value, so a key missing from the
    // written file fails the check.
    IniFile out(dir / "out.INI");
    EXPECT_FALSE(out.readBool("ConsteToolForm", "Visible", true));
    EXPECT_FALSE(out.readBool("HippToolForm", "Visible", true));
    EXPECT_FALSE(out.readBool("ConsteToolForm", "OnTop", true));
    EXPECT_TRUE(out.readBool("HippToolForm", "OnTop", false));
}

TEST_F(CommandsTest, ConstellationOpenCommandRunsTheConstellationWindowsOpen) {
    auto* open = form->findChild<QAction*>("ConsteToolFormFileOpen");
    ASSERT_TRUE(open);
    // The command sits in both the File menu and the popup menu and must forward to the
    // constellation window's own FileOpen action.
    EXPECT_TRUE(allActions(form->findChild<QMenu*>("File1")).contains(open));
    EXPECT_TRUE(allActions(form->findChild<QMenu*>("PopupMenu1")).contains(open));
    auto* conste = form->findChild<QWidget*>("ConsteToolForm");
    ASSERT_TRUE(conste);
    auto* windowOpen = conste->findChild<QAction*>("FileOpen");
    ASSERT_TRUE(windowOpen);
    EXPECT_TRUE(open->isEnabled());
    // The window's own handler would show a file dialog: count the triggers instead.
    QObject::disconnect(windowOpen, &QAction::triggered, nullptr, nullptr);
    int opened = 0;
    // With every earlier slot removed, this counter is the only receiver, so one trigger of the
    // menu command must raise it exactly once.
    QObject::connect(windowOpen, &QAction::triggered, [&] { ++opened; });
    open->trigger();
    EXPECT_EQ(opened, 1);
}

TEST_F(CommandsTest, HelpSaysWhyItCannotOpenTheManual) {
    // PATH is narrowed to this test's folder so the help command sees only the xdg-open written
    // here, which exits with status 3; the old PATH is put back at the end.
    const QByteArray path = qgetenv("PATH");
    std::filesystem::create_directory(dir / "bin");
    qputenv("PATH", QByteArray::fromStdString((dir / "bin").string()));
    // xdg-open that finds no viewer for PDF files.
    windowtest::writeFile(dir / "bin" / "xdg-open", "#!/bin/sh\nexit 3\n");
    // owner_all makes the script executable.
    std::filesystem::permissions(dir / "bin" / "xdg-open", std::filesystem::perms::owner_all);
    windowtest::writeFile(dir / "Astervane2.pdf", "%PDF-1.4\n");
    // The cases run in order: the script is removed only in the last one, so the first two still
    // find it.
    const struct {
        const char* what;
        std::filesystem::path document;
        bool opener;
        const char* says;
    } cases[] = {
        {"no manual", dir / "missing" / "Astervane2.pdf", true, "missing/Astervane2.pdf"},
        {"no PDF viewer", dir / "Astervane2.pdf", true, "PDF ビューアー"},
        {"no xdg-open", dir / "Astervane2.pdf", false, "xdg-open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.opener) std::filesystem::remove(dir / "bin" / "xdg-open");
        form->helpDocument = c.document;
        // Set up before the trigger so its timer is already running when the message box opens.
        const auto text = windowtest::answerMessageBox();
        action("HelpTopics")->trigger();
        // Waits up to five seconds for the box to be answered and its text kept.
        QTRY_VERIFY_WITH_TIMEOUT(!text->isEmpty(), 5000);
        EXPECT_TRUE(text->contains(QString::fromUtf8(c.says))) << text->toStdString();
    }
    qputenv("PATH", path);
}
