// The live-show panel: its controls at their places, its colours and fonts, the two
// layouts, the souvenir box and the texts that the commands and the star window write.
#include "LiveShowPanel.h"

#include "LivePanelButton.h"
#include "LiveShowLogo.h"
#include "TSDIAppForm.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

// The same colour fills the painted logo, so the logo blends into the logo panel behind it.
const QColor kPanelColour(0, 41, 64);
const QColor kTextColour(212, 212, 212);
const QColor kSilver(192, 192, 192);

// The Japanese fonts the program installs: proportional, and monospaced for the readouts.
QFont panelFont(int pixels, bool bold = false) {
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QFont monoFont(int pixels) {
    QFont f(QStringLiteral("Noto Sans Mono CJK JP"));
    f.setPixelSize(pixels);
    return f;
}

// Both roles are set: labels draw with WindowText and editable fields with Text, so one call
// serves either kind of widget.
void setTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(font);
    // The places are those of a font whose line is as high as its size; this font's line
    // has more room above the glyphs, so the label moves up to keep its baseline.
    const int extra = QFontMetrics(font).ascent() - int(std::lround(0.86 * font.pixelSize()));
    l->move(x, y - std::max(0, extra));
    // The label is sized to its text. setLabelText repeats this whenever the text changes.
    l->adjustSize();
    return l;
}

QComboBox* makeList(QWidget* parent, const char* name, const QString& text, const QStringList& items,
                    QRect place, const QFont& font) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    // The list is editable so it can show a title that is not one of its items. With NoInsert,
    // typed text never becomes an item.
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setFont(font);
    list->addItems(items);
    list->setMaxVisibleItems(25);
    list->setGeometry(place);
    // With no item selected, the title shows in the edit field, and picking any item, even the
    // first, counts as a choice.
    list->setCurrentIndex(-1);
    list->setEditText(text);
    // The drop-down shows whole items, however narrow the list is.
    list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0) + 24);
    return list;
}

QSlider* makeBar(QWidget* parent, const char* name, int minimum, int maximum, int position, QRect place) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(minimum, maximum);
    bar->setValue(position);
    // A click on the groove moves the bar one step.
    bar->setPageStep(1);
    // The bar takes focus by click or tab. The lists rely on this when they hand focus back to the
    // speed bar after a choice.
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setGeometry(place);
    // A handle and groove that stand out on the dark panel.
    QPalette p = bar->palette();
    p.setColor(QPalette::Button, QColor(120, 150, 175));
    p.setColor(QPalette::Window, QColor(20, 70, 100));
    p.setColor(QPalette::Highlight, QColor(90, 160, 210));
    bar->setPalette(p);
    return bar;
}

QFrame* makeSubPanel(QWidget* parent, const char* name, QRect place) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::NoFrame);
    // Filling its background with the inherited panel colour makes a shown sub-panel hide the
    // controls beneath it.
    panel->setAutoFillBackground(true);
    panel->setGeometry(place);
    return panel;
}

} // namespace

// ComboBoxLiveCommandChange picks its command by position in this list. Reordering or inserting
// entries changes which command each text runs.
const QStringList LiveShowPanel::kLiveCommands = {
    "太陽系にもどる",   "着陸/中心から見る", "太陽系方向を向く", "恒星表示用の設定",
    "近傍表示用の設定", "銀河表示用の設定",  "銀河表示(座標付)", "星座線区切入力",
    "星座入力完了",     "全星座表示非表示",  "超光速モード",     "相対論モード",
};

// form_ is a reference, so the form must outlive the panel.
LiveShowPanel::LiveShowPanel(TSDIAppForm& form, QWidget* parent) : QFrame(parent), form_(form) {
    setObjectName("PanelLiveShow");
    setFixedHeight(kHeight);
    setMinimumWidth(0);
    // Mouse tracking delivers move events with no button held, so hovering alone sets the form's
    // pointer-over-panel flag.
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    // Colours come first so the children built next inherit the panel palette.
    applyColours();
    buildNormalControls();
    buildStarAndConstellationControls();
    buildRelativityPanels();
    buildLogoPanel();
    buildSouvenirBox();
    // Later panels lie over the controls they cover.
    relativity_->raise();
    logoPanel_->raise();
    relativityMotion_->raise();
    souvenir_->raise();
}

void LiveShowPanel::applyColours() {
    QPalette p = palette();
    // The same dark colour goes to the roles used for field and list backgrounds as well, so the
    // controls match the panel.
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        p.setColor(role, kPanelColour);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, kTextColour);
    p.setColor(QPalette::Highlight, QColor(40, 100, 140));
    p.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(p);
    // Without auto-fill, the Window colour set above would not be painted behind the controls.
    setAutoFillBackground(true);
}

void LiveShowPanel::buildNormalControls() {
    // showLiveStarInfo later replaces this caption with the star window's text.
    info_ = makeLabel(this, "LabelLiveInfo", "Astervane", 16, 8, panelFont(19));
    bevel_ = new QFrame(this);
    bevel_->setObjectName("BevelLiveShowpanel");
    bevel_->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // The bevel is 340 wide in the normal layout. setSouvenirLayout widens it to 636.
    bevel_->setGeometry(9, 31, 340, 3);

    makeLabel(this, "LabelLiveEpoch", "Epoch", 11, 43, panelFont(19));
    epochList_ = makeList(this, "ComboBoxLiveEpoch", "1991.25",
                          {"1991.25", "-100000", "-10000", "-1000", "0", "1000", "2000", "3000", "4000",
                           "10000", "20000", "30000", "100000", "1000000"},
                          {72, 40, 105, 27}, panelFont(19));
    // The bar runs from -5 to 5 and starts at 0. Its value is the automatic proper-motion rate, so
    // 0 means no motion.
    epochBar_ = makeBar(this, "TrackBarLiveEpochBar", -5, 5, 0, {181, 46, 76, 19});
    auto* centre = new QFrame(this);
    centre->setObjectName("BevelLiveEpochBar");
    centre->setFrameStyle(QFrame::Box | QFrame::Plain);
    // This marks the bar's zero: the bar's centre is 181 + 76/2 = 219, and the 8-wide mark starts
    // 4 to the left of it, at 215.
    centre->setGeometry(215, 40, 8, 9);

    makeLabel(this, "LabelLiveSpeed", "秒速", 259, 43, panelFont(19));
    speedList_ = makeList(this, "ComboBoxLiveSpeed", "10",
                          {"0", "0.2", "0.5", "1", "5", "10", "50", "100", "500", "1000"}, {307, 40, 73, 27},
                          panelFont(19));
    speedUnit_ = makeLabel(this, "LabelLiveSpeedUnit", "光年", 386, 43, panelFont(19));
    // The range is 1 to 250, and the start value 10 matches the speed list's starting text. Each
    // move writes the value into the speed list as light years per second.
    speedBar_ = makeBar(this, "TrackBarLiveSpeedBar", 1, 250, 10, {427, 45, 76, 19});

    projectionList_ = makeList(this, "ComboBoxLiveProjectionMode", "表示モード",
                               {"透視投映モード", "地図モード"}, {360, 9, 137, 26}, panelFont(12));
    magnitudeList_ =
        makeList(this, "ComboBoxLiveMagnitudeMode", "等級表示",
                 {"見かけの等級", "絶対等級", "太陽からの等級"}, {504, 9, 137, 26}, panelFont(12));
    pointingList_ = makeList(this, "ComboBoxLivePointingMode", "選択モード",
                             {"単純選択", "星間飛行", "星座線描画"}, {648, 9, 105, 26}, panelFont(13));
    commandList_ =
        makeList(this, "ComboBoxLiveCommand", "コマンド", kLiveCommands, {504, 40, 137, 26}, panelFont(9));
    // The list starts empty; setScenarioLabels fills it.
    fileList_ = makeList(this, "ComboBoxFileList", "星座線種別", {}, {648, 41, 105, 26}, panelFont(13));

    // A list runs its handling when the user picks an item or edits its text.
    auto onText = [this](QComboBox* list, void (LiveShowPanel::*handler)(const QString&)) {
        // textEdited fires only when the user types, not on setEditText. The panel's own writes of
        // titles and readouts therefore never re-run a handler.
        connect(list->lineEdit(), &QLineEdit::textEdited, this,
                [this, handler](const QString& t) { (this->*handler)(t); });
        // activated fires for a user's pick, not for setCurrentIndex.
        connect(list, &QComboBox::activated, this, [this, list, handler](int index) {
            (this->*handler)(list->itemText(index));
            // Back on the speed bar, the star map's keys work again.
            speedBar_->setFocus();
        });
    };
    onText(projectionList_, &LiveShowPanel::ComboBoxLiveProjectionModeChange);
    onText(magnitudeList_, &LiveShowPanel::ComboBoxLiveMagnitudeModeChange);
    onText(pointingList_, &LiveShowPanel::ComboBoxLivePointingModeChange);
    onText(epochList_, &LiveShowPanel::ComboBoxLiveEpochChange);
    onText(speedList_, &LiveShowPanel::ComboBoxLiveSpeedChange);
    onText(commandList_, &LiveShowPanel::ComboBoxLiveCommandChange);
    // This list has no text handler: typing in it does nothing, and only picking an entry runs
    // ComboBoxFileListChange.
    connect(fileList_, &QComboBox::activated, this, [this](int index) {
        ComboBoxFileListChange(index);
        speedBar_->setFocus();
    });
    connect(epochBar_, &QSlider::valueChanged, this, &LiveShowPanel::TrackBarLiveEpochBarChange);
    connect(speedBar_, &QSlider::valueChanged, this, &LiveShowPanel::TrackBarLiveSpeedBarChange);
    // On focus loss, the filter puts the command list's title back.
    commandList_->installEventFilter(this);
    // For the bars, the filter swallows the navigation keys.
    for (QSlider* bar : {epochBar_, speedBar_})
        bar->installEventFilter(this);
}

void LiveShowPanel::buildStarAndConstellationControls() {
    // Each item's text is passed whole to the star window or the form, name and number together.
    starList_ = makeList(this, "ComboBoxLiveStar", "恒星", {}, {760, 9, 145, 26}, panelFont(13));
    setStarListLines({"アークトゥルス:69673",
                      "アケルナル:7588",
                      "アルタイル:97649",
                      "アルデバラン:21421",
                      "アンタレス:80763",
                      "カノープス:30438",
                      "カペラ:  24608",
                      "シリウス:32349",
                      "スピカ:  65474",
                      "デネブ:  102098",
                      "フォーマルハウト:113368",
                      "プロキオン:37279",
                      "ベガ:      91262",
                      "ベテルギウス:27989",
                      "ポルックス:37826",
                      "リゲル:  24436",
                      "レグルス:49669",
                      "αCen-1: 71683",
                      "αCen-2: 71681",
                      "βCen:   68702",
                      "αCru:   60718",
                      "βCru:   62434",
                      "太陽: ",
                      "北極星:  11767"});
    constellationList_ =
        makeList(this, "ComboBoxLiveConstellation", "星座", {}, {760, 40, 145, 26}, panelFont(13));
    starMove_ = new LivePanelButton("ButtonLiveStarMove", "移動", this);
    starTrace_ = new LivePanelButton("ButtonLiveStarTrace", "導入", this);
    constellationShow_ = new LivePanelButton("ButtonLiveConstellationShow", "表示", this);
    constellationTrace_ = new LivePanelButton("ButtonLiveConstellationTrace", "導入", this);
    starMove_->setGeometry(912, 10, 40, 25);
    starTrace_->setGeometry(958, 10, 40, 25);
    constellationShow_->setGeometry(912, 41, 40, 25);
    constellationTrace_->setGeometry(958, 41, 40, 25);
    for (LivePanelButton* b : {starMove_, starTrace_, constellationShow_, constellationTrace_})
        b->setFont(panelFont(13));

    // Typing in the star list selects as the text changes, just as picking an item does.
    connect(starList_->lineEdit(), &QLineEdit::textEdited, this, &LiveShowPanel::ComboBoxLiveStarChange);
    connect(starList_, &QComboBox::activated, this, [this](int index) {
        ComboBoxLiveStarChange(starList_->itemText(index));
        speedBar_->setFocus();
    });
    connect(constellationList_->lineEdit(), &QLineEdit::textEdited, this,
            &LiveShowPanel::ComboBoxLiveConstellationChange);
    connect(constellationList_, &QComboBox::activated, this, [this](int index) {
        // The handler reads the list's current text, so the picked name is put there first.
        constellationList_->setEditText(constellationList_->itemText(index));
        ComboBoxLiveConstellationChange();
        speedBar_->setFocus();
    });
    // runAction triggers only an enabled action, so this button does nothing while its command is
    // disabled.
    connect(starMove_, &LivePanelButton::clicked, this, [this] { runAction("HipparcosStartMotion"); });
    connect(starTrace_, &LivePanelButton::clicked, this, [this] { runAction("HipparcosViewTargetStar"); });
    connect(constellationShow_, &LivePanelButton::clicked, this,
            &LiveShowPanel::ButtonLiveConstellationShowClick);
    connect(constellationTrace_, &LivePanelButton::clicked, this,
            &LiveShowPanel::ButtonLiveConstellationTraceClick);
}

void LiveShowPanel::buildRelativityPanels() {
    // The panel covers x 184 to 504 of the second row, over the epoch bar and the speed controls.
    // showRelativityPanel shows it in relativistic mode.
    relativity_ = makeSubPanel(this, "PanelRelativity", {184, 40, 320, 33});
    const QFont small = panelFont(13);
    for (QLabel* l : {makeLabel(relativity_, "LabelMaxSpeedTitle", "最大速度", 0, 0, small),
                      makeLabel(relativity_, "LabelTimeCompressionTitle", "所要時間", 0, 16, small)})
        setTextColour(l, kSilver);
    maxSpeed_ = makeLabel(relativity_, "LabelMaxSpeed", "0", 59, 0, small);
    timeCompression_ = makeLabel(relativity_, "LabelTimeCompression", "0", 59, 16, small);
    for (QLabel* l : {maxSpeed_, timeCompression_})
        setTextColour(l, kSilver);
    // The bar runs 0 to 100 with a tick every 10, and each value goes straight to the engine. As a
    // slider, it also has its arrow keys swallowed by eventFilter.
    relAutoBar_ = makeBar(relativity_, "TrackBarRelAutoControl", 0, 100, 0, {236, 8, 78, 19});
    relAutoBar_->setTickPosition(QSlider::TicksBelow);
    relAutoBar_->setTickInterval(10);
    connect(relAutoBar_, &QSlider::valueChanged, this, &LiveShowPanel::TrackBarRelAutoControlChange);
    relAutoBar_->installEventFilter(this);
    relativity_->hide();

    // The panel spans x 8 to 641 of the second row. It is shown during a relativistic flight,
    // covering the epoch and speed controls.
    relativityMotion_ = makeSubPanel(this, "PanelRelativityMotion", {8, 40, 633, 33});
    const QFont title = panelFont(21);
    for (QLabel* l : {makeLabel(relativityMotion_, "LabelCurrentSpeedTitle", "現在速度：光速の", 6, 8, title),
                      makeLabel(relativityMotion_, "LabelProperTimeTitle", "経過時間：", 410, 8, title)})
        setTextColour(l, kSilver);
    // A monospaced font keeps the changing digits at a fixed width, so the readout does not
    // jitter.
    currentSpeed_ = makeLabel(relativityMotion_, "LabelCurrentSpeed", "0", 170, 5, monoFont(27));
    properTime_ = makeLabel(relativityMotion_, "LabelProperTime", "0", 520, 5, monoFont(27));
    for (QLabel* l : {currentSpeed_, properTime_})
        setTextColour(l, kSilver);
    relativityMotion_->hide();
}

void LiveShowPanel::buildLogoPanel() {
    // In the souvenir layout this covers the second row. Its labels repeat the projection mode,
    // magnitude mode and epoch in one line.
    logoPanel_ = makeSubPanel(this, "PanelShowLogo", {2, 34, 641, 40});
    auto* logo = new QLabel(logoPanel_);
    logo->setObjectName("ImageShowLogo");
    logo->setGeometry(10, 1, 209, 41);
    logo->setPixmap(paintLiveShowLogo(QSize(209, 41)));
    logoProjection_ = makeLabel(logoPanel_, "LabelLiveProjectionMode", "", 232, 13, panelFont(16, true));
    logoMagnitude_ = makeLabel(logoPanel_, "LabelLiveMagnitudeMode", "", 360, 13, panelFont(16, true));
    logoEpoch_ = makeLabel(logoPanel_, "LabelLiveEpochData", "", 478, 13, panelFont(16, true));
    logoPanel_->hide();
}

void LiveShowPanel::buildSouvenirBox() {
    // The box spans x 648 to 1009, over the scenario, star and constellation lists and their
    // buttons.
    souvenir_ = makeSubPanel(this, "PanelLiveShowSouvenir", {648, 5, 361, 66});
    souvenir_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    souvenir_->setFont(panelFont(33, true));
    setTextColour(souvenir_, Qt::white);
    // The title and caption fields sit over these labels and stay hidden until a click on the box
    // opens them.
    souvenirTitle_ = makeLabel(souvenir_, "LabelLiveShowTitle", "", 8, 8, panelFont(12, true));
    souvenirCaption_ = makeLabel(souvenir_, "LabelLiveShowSouvenir", "", 16, 24, panelFont(33, true));
    titleField_ = new QLineEdit(souvenir_);
    titleField_->setObjectName("EditLiveShowTitle");
    titleField_->setGeometry(8, 8, 289, 20);
    titleField_->setFont(panelFont(12, true));
    captionField_ = new QLineEdit(souvenir_);
    captionField_->setObjectName("EditLiveShowSouvenir");
    captionField_->setGeometry(8, 32, 345, 24);
    captionField_->setFont(panelFont(16, true));
    for (QLineEdit* field : {titleField_, captionField_}) {
        QPalette p = field->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        field->setPalette(p);
        field->hide();
        // Return in either field ends the editing.
        connect(field, &QLineEdit::returnPressed, this, &LiveShowPanel::souvenirEditDone);
    }
    // The filter turns a click on the box or its labels into souvenirBoxClick.
    for (QWidget* w : {static_cast<QWidget*>(souvenir_), static_cast<QWidget*>(souvenirTitle_),
                       static_cast<QWidget*>(souvenirCaption_)})
        w->installEventFilter(this);
    souvenir_->hide();
}

// ---- layouts ----

bool LiveShowPanel::souvenirLayout() const {
    // isHidden reflects the box's own state even while the whole panel is hidden, where isVisible
    // would be false.
    return !souvenir_->isHidden();
}

void LiveShowPanel::setSouvenirLayout(bool souvenir) {
    souvenir_->setVisible(souvenir);
    logoPanel_->setVisible(souvenir);
    // In the souvenir layout, these controls move under the logo panel, which is raised above
    // them. They return to their normal places when the layout is switched back.
    speedBar_->move(souvenir ? 20 : 427, speedBar_->y());
    speedUnit_->move(souvenir ? 220 : 386, speedUnit_->y());
    projectionList_->move(souvenir ? QPoint(20, 46) : QPoint(360, 9));
    magnitudeList_->move(souvenir ? QPoint(20, 46) : QPoint(504, 9));
    bevel_->resize(souvenir ? 636 : 340, bevel_->height());
}

// ---- souvenir box ----

QString LiveShowPanel::title() const {
    return souvenirTitle_->text();
}

void LiveShowPanel::setTitle(const QString& title) {
    // The field is updated too, so opening the box for editing starts from this title.
    setLabelText(souvenirTitle_, title);
    titleField_->setText(title);
}

void LiveShowPanel::souvenirBoxClick() {
    // A click while the fields are open closes them and keeps their texts, as Return does.
    if (!titleField_->isHidden()) {
        souvenirEditDone();
        return;
    }
    // Editing starts from the labels' current texts, with the cursor in the caption field.
    titleField_->setText(souvenirTitle_->text());
    captionField_->setText(souvenirCaption_->text());
    titleField_->show();
    captionField_->show();
    captionField_->setFocus();
}

void LiveShowPanel::souvenirEditDone() {
    setLabelText(souvenirCaption_, captionField_->text());
    setLabelText(souvenirTitle_, titleField_->text());
    // The form keeps its own copy of the title.
    form_.LiveShowTitle = titleField_->text().toStdString();
    titleField_->hide();
    captionField_->hide();
}

void LiveShowPanel::setLabelText(QLabel* label, const QString& text) {
    // An unchanged text skips both the setText and the resize.
    if (label->text() == text) return;
    label->setText(text);
    label->adjustSize();
}

// ---- pointer and keys ----

void LiveShowPanel::mousePressEvent(QMouseEvent* event) {
    // Each pointer event on the panel tells the form the pointer is over it, then goes on to
    // QFrame's own handling.
    form_.mouseOverLivePanel = true;
    QFrame::mousePressEvent(event);
}

void LiveShowPanel::mouseMoveEvent(QMouseEvent* event) {
    form_.mouseOverLivePanel = true;
    QFrame::mouseMoveEvent(event);
}

void LiveShowPanel::mouseReleaseEvent(QMouseEvent* event) {
    form_.mouseOverLivePanel = true;
    QFrame::mouseReleaseEvent(event);
}

void LiveShowPanel::enterEvent(QEnterEvent* event) {
    form_.mouseOverLivePanel = true;
    QFrame::enterEvent(event);
}

void LiveShowPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The background, its labels, the souvenir box, the logo panel and the logo: a double
    // click on any of them switches the layout.
    form_.mouseOverLivePanel = true;
    // A toggle: two double clicks bring back the starting layout.
    setSouvenirLayout(!souvenirLayout());
    event->accept();
}

// Walks up the parents. The answer is true only when the object is a line edit inside this panel,
// such as a list's edit field, and false for a line edit in another window.
bool LiveShowPanel::isTextField(const QObject* object) const {
    for (const QObject* o = object; o; o = o->parent()) {
        if (o == this) return qobject_cast<const QLineEdit*>(object) != nullptr;
    }
    return false;
}

bool LiveShowPanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == commandList_ && type == QEvent::FocusOut) {
        // This also clears text the user typed into the command list without choosing an entry.
        commandList_->setEditText("コマンド");
    } else if (qobject_cast<QSlider*>(watched) && type == QEvent::KeyPress) {
        // The arrow keys step the scenario and the constellation list while a bar has the
        // focus; they do not move the bar as well.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // Returning true keeps the key from the slider, so neither its value nor its handler
            // changes. Other keys pass on to it.
            return true;
        default:
            break;
        }
    } else if (watched == souvenir_ || watched == souvenirTitle_ || watched == souvenirCaption_) {
        // A click (not the second press of a double click) opens or closes the fields.
        if (type == QEvent::MouseButtonPress) {
            // Only a press that started over the box lets the next release act. For a double
            // click, Qt sends press, release, double click, release: the first release opens the
            // fields, and the double click clears the flag so the second release does nothing.
            souvenirPressed_ = true;
            form_.mouseOverLivePanel = true;
        } else if (type == QEvent::MouseButtonDblClick) {
            souvenirPressed_ = false;
        } else if (type == QEvent::MouseButtonRelease) {
            if (souvenirPressed_) souvenirBoxClick();
            souvenirPressed_ = false;
            // The release is consumed once handled, whether or not it acted.
            return true;
        }
    }
    // Every other event goes on unchanged.
    return QFrame::eventFilter(watched, event);
}

// ---- texts the commands write ----

void LiveShowPanel::showMagnitudeMode(const QString& name) {
    magnitudeList_->setEditText(name);
    // The logo line reads as one sentence: the projection label adds " /", and the epoch label
    // adds its prefix and suffix.
    setLabelText(logoMagnitude_, name);
}

void LiveShowPanel::showProjectionMode(const QString& name) {
    projectionList_->setEditText(name);
    setLabelText(logoProjection_, name + " /");
}

void LiveShowPanel::showPointingMode(const QString& name) {
    pointingList_->setEditText(name);
}

void LiveShowPanel::showRelativityMotion(bool shown) {
    relativityMotion_->setVisible(shown);
}

// ---- what the star window writes ----

std::vector<std::string> LiveShowPanel::liveStarListLines() const {
    // Returns the star list's item texts in list order.
    std::vector<std::string> lines;
    for (int i = 0; i < starList_->count(); ++i)
        lines.push_back(starList_->itemText(i).toStdString());
    return lines;
}

void LiveShowPanel::showLiveStarInfo(const QString& text) {
    setLabelText(info_, text);
    // Once the info is shown, the star list returns to its title.
    starList_->setEditText("恒星");
}

void LiveShowPanel::showLiveEpoch(const QString& epochText) {
    // Not while the user is typing an epoch.
    QLineEdit* edit = epochList_->lineEdit();
    // For example, with the focus in the epoch field and "20" typed, an incoming "2000" leaves the
    // field alone. The logo label below still updates. An equal text is not rewritten, so the
    // cursor stays put.
    if (!(edit->hasFocus() && edit->isModified()) && epochList_->currentText() != epochText)
        epochList_->setEditText(epochText);
    setLabelText(logoEpoch_, "/ 西暦 " + epochText + "年");
}

void LiveShowPanel::showRelativityPanel(bool relativistic) {
    relativity_->setVisible(relativistic);
}

void LiveShowPanel::showRelativitySettings(const QString& maxSpeed, const QString& duration) {
    setLabelText(maxSpeed_, maxSpeed);
    setLabelText(timeCompression_, duration);
}

void LiveShowPanel::showFlightProgress(bool flying, bool relativisticFlight, const QString& speed,
                                       const QString& properTime) {
    if (!flying) {
        // Outside a flight, the readout is hidden. The isHidden check avoids a needless hide.
        if (!relativityMotion_->isHidden()) relativityMotion_->hide();
        return;
    }
    // Only a relativistic flight shows the readout. Otherwise its visibility stays as it was while
    // the labels still update.
    if (relativisticFlight && relativityMotion_->isHidden()) relativityMotion_->show();
    setLabelText(currentSpeed_, speed);
    setLabelText(properTime_, properTime);
}
