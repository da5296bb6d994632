#pragma once

// The main window with its star window over a few fixture stars, and ways to reach the
// star window's controls by name as a user reaches them.
#include "THippToolForm.h"
#include "TSDIAppForm.h"
#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

struct StarWindowTest : ::testing::Test {
    std::filesystem::path dir = testsupport::tempDir("starwindow");
    std::unique_ptr<TSDIAppForm> form;
    THippToolForm* window = nullptr;

    void SetUp() override {
        TSDIAppForm::Tables t;
        t.stars = testsupport::fixtureTable({
            {32349, 101.2875f, -16.7161f, 2.5f, -1.44f, {}, -5.5f, 1.58f, 0.009f}, // Sirius, 400 mas
            {24436, 78.634f, -8.2016f, 264, 0.18f, {}, 20.7f},                     // Rigel
            {5, 10, -5, 50, 4},                                                    // no radial velocity
            {7, 200, 30, 0, 9},                                                    // no parallax
        });
        form = std::make_unique<TSDIAppForm>(std::move(t), dir / "AstervaneSDI.INI");
        window = form->hippTool();
        ASSERT_NE(window, nullptr);
    }

    HippUI& e() { return form->engine(); }
    template <class T> T* find(const char* name) {
        T* c = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString text(const char* field) { return find<QLineEdit>(field)->text(); }
    // Types into a field as the user does: the field's change handling runs.
    void enter(const char* field, const QString& value) { find<QLineEdit>(field)->setText(value); }
    // Chooses a list item as the user does.
    void choose(const char* list, int item) {
        auto* l = find<QComboBox>(list);
        l->setCurrentIndex(item);
        emit l->activated(item);
    }
    bool enabled(const char* name) { return find<QWidget>(name)->isEnabled(); }
    QAction* action(const char* name) { return form->action(name); }
};
