// SPDX-License-Identifier: GPL-3.0-or-later
// The constellation window's inspector: the tree of constellations and lines, the fields of
// the selected constellation, and the points of the selected line.
#include "FlightTexts.h"
#include "Hipparcos.h"
#include "TConsteToolForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <charconv>

namespace {

constexpr int kConsteRole = Qt::UserRole;   // index of the node's constellation
constexpr int kLineRole = Qt::UserRole + 1; // index of a "Line" node's line; -1 for a constellation

QString picture(float v, const char* format) {
    return QString::fromStdString(formatPicture(v, format));
}

// A field's whole text as a number, or nothing while it is not one (an edit box ignores
// what it cannot read).
std::optional<double> number(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<int32_t> integer(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    int32_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

float clampedDegrees(double v) {
    return float(std::clamp(v, -1e38, 1e38));
}

// The platform's plain number-to-text form: the shortest text that reads back the same.
QString plainNumber(float v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

} // namespace

void TConsteToolForm::rebuildTree() {
    rebuilding_ = true;
    tree_->clear();
    const auto& all = engine_.constellations;
    for (size_t i = 0; i < all.size(); ++i) {
        auto* node = new QTreeWidgetItem(tree_, {QString::fromStdString(all[i].name)});
        node->setData(0, kConsteRole, int(i));
        node->setData(0, kLineRole, -1);
        for (size_t k = 0; k < all[i].lines.size(); ++k) {
            auto* line = new QTreeWidgetItem(node, {"Line"});
            line->setData(0, kConsteRole, int(i));
            line->setData(0, kLineRole, int(k));
        }
    }
    rebuilding_ = false;
    // The fields keep showing the constellation at the selected index, and the tree marks it,
    // so the fields never edit a constellation other than the one they show.
    selectedNodeId = nullptr;
    if (hasSelection()) {
        tree_->setCurrentItem(tree_->topLevelItem(selectedConste));
    } else {
        clearSelection();
    }
    rebuildLiveList();
}

void TConsteToolForm::rebuildLiveList() {
    if (onConstellationsChanged) onConstellationsChanged();
}

bool TConsteToolForm::hasSelection() const {
    return selectedConste >= 0 && selectedConste < int(engine_.constellations.size());
}

void TConsteToolForm::clearSelection() {
    selectedConste = -1;
    selectedLine = -1;
    selectedNodeId = nullptr;
    lineList_->clear();
}

void TConsteToolForm::treeSelectionChanged(QTreeWidgetItem* item) {
    lineList_->clear();
    if (!item) return;
    QTreeWidgetItem* top = item->parent() ? item->parent() : item;
    selectedNodeId = top;
    selectedConste = tree_->indexOfTopLevelItem(top);
    selectedLine = -1;
    if (!hasSelection()) {
        selectedConste = -1;
        return;
    }
    // Showing a constellation stores its shown values back (RA and DEC to two decimals);
    // that alone is not an edit the user would be asked to save.
    const bool unsavedBefore = hasUnsavedChanges();
    fillFields();
    if (!unsavedBefore) markLoaded();
    selectedLine = item->data(0, kLineRole).toInt();
    fillLineList();
}

void TConsteToolForm::setFieldText(QLineEdit* field, const QString& text) {
    // Written only when it changes; the change handler then stores the shown value.
    if (field->text() != text) field->setText(text);
}

void TConsteToolForm::fillFields() {
    const auto& c = engine_.constellations[size_t(selectedConste)];
    drawCheck_->setChecked(c.visible);
    setFieldText(nameEdit_, QString::fromStdString(c.name));
    setFieldText(raEdit_, picture(c.ra, "###0.##"));
    setFieldText(decEdit_, picture(c.dec, "###0.##"));
    setFieldText(epochEdit_, picture(c.epoch, "#######0.###"));
    for (int k = 0; k < 3; ++k)
        setFieldText(colourEdits_[k], QString::number(c.color[size_t(k)]));
    showColourFields();
}

void TConsteToolForm::fillLineList() {
    lineList_->clear();
    if (!hasSelection() || selectedLine < 0) return;
    const auto& lines = engine_.constellations[size_t(selectedConste)].lines;
    if (selectedLine >= int(lines.size())) return;
    const auto& line = lines[size_t(selectedLine)];
    // One row per HIP number: a line of positions only has none.
    for (size_t k = 0; k < line.hipNumbers.size(); ++k) {
        const float magnitude = k < line.magnitudes.size() ? line.magnitudes[k] : 0;
        const Vector p = k < line.positions.size() ? line.positions[k] : Vector{};
        new QTreeWidgetItem(lineList_, {QString::number(line.hipNumbers[k]), picture(magnitude, "###0.##"),
                                        picture(p.x, "#######0.#######"), picture(p.y, "#######0.#######"),
                                        picture(p.z, "#######0.#######")});
    }
}

void TConsteToolForm::connectFields() {
    connect(drawCheck_, &QCheckBox::toggled, this, &TConsteToolForm::ConsteDrawCheckClick);
    connect(nameEdit_, &QLineEdit::textChanged, this, &TConsteToolForm::ConsteNameEditChange);
    connect(raEdit_, &QLineEdit::textChanged, this, &TConsteToolForm::ConsteRAEditChange);
    connect(decEdit_, &QLineEdit::textChanged, this, &TConsteToolForm::ConsteDECEditChange);
    connect(epochEdit_, &QLineEdit::textChanged, this, &TConsteToolForm::ConsteEpochEditChange);
    for (int k = 0; k < 3; ++k) {
        connect(colourEdits_[k], &QLineEdit::textChanged, this, [this, k] { colourFieldChange(k); });
        // Leaving the field shows the byte that was stored ("300" becomes "255").
        connect(colourEdits_[k], &QLineEdit::editingFinished, this, [this, k] {
            if (hasSelection())
                setFieldText(
                    colourEdits_[k],
                    QString::number(engine_.constellations[size_t(selectedConste)].color[size_t(k)]));
        });
    }
    connect(colourPanel_, &QPushButton::clicked, this, &TConsteToolForm::ColorPanelClick);
}

void TConsteToolForm::ConsteDrawCheckClick() {
    if (hasSelection()) engine_.constellations[size_t(selectedConste)].visible = drawCheck_->isChecked();
}

void TConsteToolForm::ConsteNameEditChange() {
    if (!hasSelection()) return;
    engine_.constellations[size_t(selectedConste)].name = nameEdit_->text().toStdString();
    if (QTreeWidgetItem* node = tree_->topLevelItem(selectedConste)) node->setText(0, nameEdit_->text());
    rebuildLiveList();
}

void TConsteToolForm::ConsteRAEditChange() {
    const auto v = number(raEdit_->text());
    if (hasSelection() && v) engine_.constellations[size_t(selectedConste)].ra = clampedDegrees(*v);
}

void TConsteToolForm::ConsteDECEditChange() {
    const auto v = number(decEdit_->text());
    if (hasSelection() && v) engine_.constellations[size_t(selectedConste)].dec = clampedDegrees(*v);
}

void TConsteToolForm::ConsteEpochEditChange() {
    const auto v = number(epochEdit_->text());
    if (!hasSelection() || !v) return;
    auto& c = engine_.constellations[size_t(selectedConste)];
    c.epoch = clampedDegrees(*v);
    engine_.placeAtEpoch(c);
    fillLineList();
}

void TConsteToolForm::colourFieldChange(int channel) {
    const auto v = integer(colourEdits_[channel]->text());
    if (!hasSelection() || !v) return;
    // Taken as a signed 16-bit value: negative gives 0, 256 or more gives 255.
    const int16_t value = int16_t(*v);
    engine_.constellations[size_t(selectedConste)].color[size_t(channel)] =
        uint8_t(std::clamp<int>(value, 0, 255));
    showColourFields();
}

void TConsteToolForm::showColourFields() {
    if (!hasSelection()) return;
    const auto& c = engine_.constellations[size_t(selectedConste)].color;
    colourPanel_->setStyleSheet(QString("background-color: rgb(%1, %2, %3);").arg(c[0]).arg(c[1]).arg(c[2]));
}

void TConsteToolForm::ColorPanelClick() {
    if (!hasSelection() || !chooseColor) return;
    auto& c = engine_.constellations[size_t(selectedConste)].color;
    const auto chosen = chooseColor(QColor(c[0], c[1], c[2]));
    if (!chosen) return;
    c[0] = uint8_t(chosen->red());
    c[1] = uint8_t(chosen->green());
    c[2] = uint8_t(chosen->blue());
    for (int k = 0; k < 3; ++k)
        setFieldText(colourEdits_[k], QString::number(c[size_t(k)]));
    showColourFields();
}

void TConsteToolForm::StartRotationButtonClick() {
    if (!hasSelection()) return;
    const auto& c = engine_.constellations[size_t(selectedConste)];
    engine_.turnView(c.ra, c.dec);
}

void TConsteToolForm::AppendCurrentPosButtonClick() {
    raEdit_->setText(plainNumber(engine_.rotRA));
    decEdit_->setText(plainNumber(engine_.rotDEC));
}
