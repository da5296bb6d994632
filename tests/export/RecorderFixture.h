#pragma once

#include "ExportPage.h"
#include "GLView.h"
#include "KeyMap.h"
#include "TSDIAppForm.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

// The main window with a small star table, recording into a fresh current folder. The
// export page is reached through its controls, as a user reaches it.
struct RecorderTest : ::testing::Test {
    std::unique_ptr<TSDIAppForm> form;
    ExportPage* page = nullptr;
    std::filesystem::path dir, oldCwd;

    // Stars: index 0 two parsecs ahead of the Sun (RA 0, DEC 0), index 1 a bright one near
    // the north celestial pole.
    virtual std::vector<testsupport::FixtureStar> stars() const {
        return {{1, 0, 0, 2}, {2, 0, 89, 1, -1.5f}};
    }

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = testsupport::tempDir((std::string(info->test_suite_name()) + "-" + info->name()).c_str());
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        TSDIAppForm::Tables t;
        t.stars = testsupport::fixtureTable(stars());
        form = std::make_unique<TSDIAppForm>(std::move(t), dir / "AstervaneSDI.INI");
        form->resize(320, 260);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        page = form->findChild<ExportPage*>();
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w)) box->close();
        form.reset();
        std::filesystem::current_path(oldCwd);
    }

    template <class T = QWidget> T* control(const char* name) const {
        T* w = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name) const { control<QAbstractButton>(name)->click(); }
    void enableRecorder(int fileType) const {
        if (!control<QAbstractButton>("CheckBoxSaveAnimation")->isChecked()) click("CheckBoxSaveAnimation");
        click(("RadioGroupFileType_" + std::to_string(fileType)).c_str());
    }
    bool recording() const { return form->framesToRecord > 0; }
    void frames(int n) const {
        for (int i = 0; i < n; ++i)
            form->AppIdle();
    }
    // Names of the files in the recording folder with this extension.
    std::set<std::string> files(const char* extension) const {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().extension() == extension) out.insert(e.path().filename().string());
        return out;
    }
    // The text of the recorder's message box, if one is shown.
    QString message() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "RecorderMessage" && w->isVisible())
                return static_cast<QMessageBox*>(w)->text();
        return {};
    }
    QSize viewSize() const { return {form->view()->width() & ~1, form->view()->height()}; }
};
