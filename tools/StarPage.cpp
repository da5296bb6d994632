// The star page: the selected star's catalogue data, selection by HIP number or by a line of
// the star list, and the caption the main window shows for the star.
#include "THippToolForm.h"

#include "HippUI.h"
#include "PictureFormat.h"
#include "StarTexts.h"
#include "StarWindowHost.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// The HIP field's own list: a right-aligned HIP number and the star's common name.
const char* const kBuiltInStarList[] = {
    " 69673 アークトゥルス",
    "  7588 アケルナル",
    " 97649 アルタイル",
    " 21421 アルデバラン",
    " 80763 アンタレス",
    " 30438 カノープス",
    " 24608 カペラ",
    " 32349 シリウス",
    " 65474 スピカ",
    "102098 デネブ",
    "113368 フォーマルハウト",
    " 37279 プロキオン",
    " 91262 ベガ",
    " 27989 ベテルギウス",
    " 37826 ポルックス",
    " 24436 リゲル",
    " 49669 レグルス",
    " 71683 αCen-1",
    " 71681 αCen-2",
    " 68702 βCen",
    " 60718 αCru",
    " 62434 βCru",
    "太陽",
    " 11767 北極星",
    "",
};

// Indices into starFields_; FieldCount gives its size.
enum StarField { RA, DEC, Mag, BV, VI, Parallax, PlxErr, Distance, PmRA, PmDEC, Vr, FieldCount };

} // namespace

void THippToolForm::buildStarPage() {
    QWidget* page = addPage("TabSheet1", "星の情報");
    auto* panel = new QFrame;
    panel->setObjectName("PanelStar");
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(1);

    hipField_ = new QComboBox;
    hipField_->setObjectName("ComboBoxHIP");
    // With NoInsert, typed text never becomes a list item; lines enter the list only through
    // setStarListLines.
    hipField_->setEditable(true);
    hipField_->setInsertPolicy(QComboBox::NoInsert);
    hipField_->setMaxVisibleItems(25);
    compactList(hipField_);
    hipField_->setToolTip("星の名前からも選択できます");
    // The copy includes the final empty line, so the drop-down ends with a blank entry.
    std::vector<std::string> builtIn(std::begin(kBuiltInStarList), std::end(kBuiltInStarList));
    setStarListLines(builtIn);
    hipField_->setEditText("");
    // textEdited fires only on the user's typing, not on setEditText. The flag is raised just
    // around the change handling so refreshStar keeps the typed text, and it is lowered again
    // afterwards.
    connect(hipField_->lineEdit(), &QLineEdit::textEdited, this, [this] {
        typingInHipField_ = true;
        ComboBoxHIPChange();
        typingInHipField_ = false;
    });
    // The chosen line is copied into the edit text first, because ComboBoxHIPChange parses
    // currentText.
    connect(hipField_, &QComboBox::activated, this, [this](int index) {
        hipField_->setEditText(hipField_->itemText(index));
        ComboBoxHIPChange();
    });
    starName_ = label("LabelStarName", "");

    // The vector is sized before the loop below fills it by StarField index.
    starFields_.resize(FieldCount);
    const struct {
        StarField field;
        const char* name;
        const char* caption;
        int row, column, span;
    } rows[] = {
        {RA, "EditRA", "赤経(RA)", 1, 0, 1},
        {DEC, "EditDEC", "赤緯(DEC)", 1, 2, 1},
        {Mag, "EditMag", "等級", 2, 0, 3},
        {BV, "EditBV", "B-V", 3, 0, 1},
        {VI, "EditVI", "V-I", 3, 2, 1},
        {Parallax, "EditParallax", "年周視差 (mas)", 4, 0, 1},
        {PlxErr, "EditPlxErr", "Parallax Err.", 4, 2, 1},
        {Distance, "EditDistance", "距離 (persec)", 5, 0, 3},
        {PmRA, "EditPmRA", "μα (mas)", 6, 0, 1},
        {PmDEC, "EditPmDEC", "μδ (mas)", 6, 2, 1},
        {Vr, "EditVr", "視線速度(km/s)", 7, 0, 1},
    };
    grid->addWidget(label(nullptr, "HIP番号"), 0, 0);
    grid->addWidget(hipField_, 0, 1);
    grid->addWidget(starName_, 0, 2, 1, 2);
    for (const auto& r : rows) {
        // Each catalogue value sits in a read-only field whose label is in column c and the field
        // in c+1; a span of 3 takes the row's remaining columns.
        starFields_[r.field] = readOnlyField(r.name);
        // Slim fields: the page holds twelve of them in the window's 220 pixels.
        starFields_[r.field]->setFixedHeight(starFields_[r.field]->fontMetrics().height() + 4);
        grid->addWidget(label(nullptr, QString::fromUtf8(r.caption)), r.row, r.column);
        grid->addWidget(starFields_[r.field], r.row, r.column + 1, 1, r.span);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Right click: commands for the selected star.
    auto* menu = new QMenu(this);
    menu->setObjectName("PopupMenuStar");
    // Actions are looked up by object name among the host widget's children; a name that is not
    // found is skipped, so the menu holds only the actions that exist.
    auto add = [&](const char* name) {
        if (auto* a = host_.hostWidget()->findChild<QAction*>(QString::fromLatin1(name))) menu->addAction(a);
    };
    add("HipparcosViewTargetStar");
    add("HipparcosStartMotion");
    add("HipparcosAddLine");
    menu->addSeparator();
    add("HipparcosBackToTheSun");
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(panel, &QWidget::customContextMenuRequested, menu,
            [menu, panel](const QPoint& p) { menu->popup(panel->mapToGlobal(p)); });
}

// Replacing the items clears the edit text, so it is saved first and restored after, with no item
// selected.
void THippToolForm::setStarListLines(const std::vector<std::string>& lines) {
    const QString text = hipField_->currentText();
    hipField_->clear();
    for (const std::string& line : lines)
        hipField_->addItem(QString::fromStdString(line));
    // The drop-down shows whole lines, however narrow the field is.
    hipField_->view()->setMinimumWidth(hipField_->view()->sizeHintForColumn(0) + 24);
    hipField_->setCurrentIndex(-1);
    hipField_->setEditText(text);
}

std::vector<std::string> THippToolForm::starListLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < hipField_->count(); ++i)
        lines.push_back(hipField_->itemText(i).toStdString());
    return lines;
}

// Uses the number part of the text, or the name part when no number is found, and does nothing
// when both are empty. The readouts change only when the engine then holds a picked star;
// otherwise the previous star stays shown.
void THippToolForm::ComboBoxHIPChange() {
    const std::string text = hipField_->currentText().toStdString();
    std::string part = startexts::listLineNumber(text);
    if (part.empty()) part = startexts::listLineName(text);
    if (part.empty()) return;
    engine_.selectByHip(startexts::leadingHipNumber(part));
    if (engine_.picked.index >= 0) refreshStar();
}

// Takes the same path as typing but without the typing flag, so refreshStar replaces the text with
// the picked star's HIP number.
void THippToolForm::selectStarByText(const QString& text) {
    hipField_->setEditText(text);
    ComboBoxHIPChange();
}

void THippToolForm::refreshStar() {
    const PickedStar& p = engine_.picked;
    QWidget* main = host_.hostWidget();
    auto setHipText = [this](const QString& text) {
        // While the user types a name or number, the field keeps what was typed.
        if (!typingInHipField_) hipField_->setEditText(text);
    };
    // With no star picked, every readout is emptied and the window title falls back to the program
    // name.
    if (p.index < 0) {
        setHipText("");
        for (QLineEdit* f : starFields_)
            f->clear();
        starName_->clear();
        main->setWindowTitle("Astervane2");
        return;
    }
    const int i = p.index;
    auto show = [this](StarField f, const std::string& text) {
        starFields_[f]->setText(QString::fromStdString(text));
    };
    setHipText(QString::number(p.hip));
    show(RA, startexts::formatRA(p.ra));
    show(DEC, startexts::formatDEC(p.dec));
    // Index i reads the engine's view-dependent magnitude and distance; the absolute and catalogue
    // values come from the picked star.
    show(Mag, formatPicture(engine_.viewMag[i], "###0.##") + " abs:" + formatPicture(p.absMag, "###0.##") +
                  " hip:" + formatPicture(p.vmag, "###0.##"));
    show(BV, formatPicture(p.bv, "###0.###"));
    show(VI, formatPicture(p.vi, "###0.##"));
    show(Parallax, formatPicture(p.parallax, "###0.##"));
    show(PlxErr, formatPicture(p.parallaxError, "###0.##"));
    show(PmRA, formatPicture(p.pmRA, "###0.##"));
    show(PmDEC, formatPicture(p.pmDEC, "###0.##"));
    show(Distance, formatPicture(engine_.viewDistance[i], "#######0.##") +
                       " sun:" + formatPicture(p.distance, "#######0.##"));
    show(Vr, formatPicture(p.radialVelocity, "###0.#"));

    const std::vector<std::string> lines = starListLines();
    std::string name;
    // The loop does not stop at a match, so when several lines carry this HIP number, the last one
    // gives the name.
    for (const std::string& line : lines)
        if (startexts::leadingHipNumber(startexts::listLineNumber(line)) == p.hip)
            name = startexts::displayName(line);
    starName_->setText(QString::fromStdString(name));
    main->setWindowTitle(QString::fromStdString(
        startexts::starCaption(p.hip, lines, engine_.viewMag[i], engine_.viewDistance[i], p.absMag)));

    // A relativistic flight's computed item follows the new target.
    if (engine_.relativisticMode) engine_.solveSelected();

    // HIP 0 is the Sun. The general fill runs first; this block then empties the fields that have
    // no meaning for it and replaces the distance, the name and the caption.
    if (p.hip == 0) {
        setHipText("太陽");
        for (StarField f : {RA, DEC, VI, Parallax, PlxErr, PmRA, PmDEC, Vr})
            starFields_[f]->clear();
        show(Distance, formatPicture(engine_.viewDistance[i], "#######0.##") + " earth:149597870.1km");
        starName_->setText("太陽");
        main->setWindowTitle(QString::fromStdString(
            startexts::sunCaption(engine_.viewMag[i], engine_.viewDistance[i], p.absMag)));
    }
}
