// The star window: its pages, window events, the controls' common wiring and the rules
// that enable and disable controls.
#include "THippToolForm.h"

#include "FieldRules.h"
#include "HippUI.h"
#include "PictureFormat.h"
#include "StarWindowHost.h"
#include "StarWindowSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

THippToolForm::THippToolForm(StarWindowHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      host_(host), engine_(host.starMap()), settings_(host.starWindowSettings()) {
    setObjectName("HippToolForm");
    setWindowTitle("星情報");
    setAttribute(Qt::WA_QuitOnClose, false);
    // A compact tool-window font, so that every page fits its height.
    QFont compact = font();
    compact.setPointSizeF(8);
    setFont(compact);

    pages_ = new QTabWidget(this);
    pages_->setObjectName("PageControl");
    pages_->tabBar()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);

    buildStarPage();
    buildMotionPage();
    buildDisplayPage();
    buildSettingsPage();
    buildFilesPage();
    buildLiveFields();
    exportPage_ = addPage("TabSheet6", "書き出し");
    (new QVBoxLayout(exportPage_))->setContentsMargins(0, 0, 0, 0);
    connect(pages_, &QTabWidget::currentChanged, this, &THippToolForm::pageChanged);

    resize(432, kPageHeights[0]);
}

void THippToolForm::FormCreate() {
    creating = true;
    applyPlacement();
    // The window starts in the automatic scale unit, whatever the settings file says.
    settings_.scaleunit = 2;
    loadControls();
    creating = false;
    // The window appears with the main window.
    host_.hostWidget()->installEventFilter(this);
}

THippToolForm::~THippToolForm() = default;

QWidget* THippToolForm::addPage(const char* name, const QString& caption) {
    // Each page scrolls when its controls need more room than the window's height gives.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QString::fromLatin1(name));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    content->setObjectName(QString::fromLatin1(name) + "Contents");
    scroll->setWidget(content);
    pages_->addTab(scroll, caption);
    return content;
}

void THippToolForm::pageChanged(int index) {
    if (index >= 0 && index < 6) resize(width(), kPageHeights[index]);
}

void THippToolForm::setExportPageContents(QWidget* contents) {
    exportPage_->layout()->addWidget(contents);
    // Dome export holds flights at the viewpoint: the flight options follow its switches.
    for (const char* name : {"CheckBoxIsDomeCubic", "CheckBoxDomeCubic3D"})
        if (auto* box = contents->findChild<QAbstractButton*>(QString::fromLatin1(name)))
            connect(box, &QAbstractButton::clicked, this, &THippToolForm::updateEnables);
}

// ---- window events ----

void THippToolForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hide by the window system (the desktop minimised) is no choice of the user.
    if (event->spontaneous()) return;
    settings_.starWindow.visible = false;
    if (auto* a = host_.hostWidget()->findChild<QAction*>("WindowHippTool")) a->setChecked(false);
}

void THippToolForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    settings_.starWindow.visible = true;
    if (auto* a = host_.hostWidget()->findChild<QAction*>("WindowHippTool")) a->setChecked(true);
}

void THippToolForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    settings_.starWindow.left = x();
    settings_.starWindow.top = y();
}

bool THippToolForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pages_->tabBar() && event->type() == QEvent::KeyPress) {
        // Keys typed on the page tabs work as in the star map.
        for (QChar c : static_cast<QKeyEvent*>(event)->text())
            if (c.isPrint()) host_.starWindowTyped(c);
    } else if (watched == host_.hostWidget() && event->type() == QEvent::Show && !shownWithHost_) {
        shownWithHost_ = true;
        if (settings_.starWindow.visible) show();
    }
    return QWidget::eventFilter(watched, event);
}

void THippToolForm::applyPlacement() {
    const ToolWindowPlacement place = settings_.starWindow;
    move(place.left, place.top);
    setStaysOnTop(place.onTop);
    if (auto* a = host_.hostWidget()->findChild<QAction*>("HipparcosHippToolAlwaysTop"))
        a->setChecked(place.onTop);
    // Before the main window is shown the window waits for it.
    if (host_.hostWidget()->isVisible()) setVisible(place.visible);
    settings_.starWindow.visible = place.visible;
    if (auto* a = host_.hostWidget()->findChild<QAction*>("WindowHippTool")) a->setChecked(place.visible);
}

void THippToolForm::setStaysOnTop(bool onTop) {
    settings_.starWindow.onTop = onTop;
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == onTop) return;
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // A new window style hides the window; it comes back where it was.
    if (wasVisible) show();
}

// ---- loading ----

void THippToolForm::loadControls() {
    loadMotionPage();
    loadDisplayPage();
    loadSettingsPage();
    loadFilesPage();
    refreshLive();
    updateEnables();
}

// ---- main-window modes ----

void THippToolForm::showProjection(int projection) {
    if (auto* list = control<QComboBox>("ComboBoxProjectionMode"))
        list->setCurrentIndex(projection == 0 ? 0 : 1);
    updateEnables();
}

void THippToolForm::showMagnitudeMode(int mode) {
    auto* list = control<QComboBox>("ComboBoxMagnitudeMode");
    list->setCurrentIndex(mode == 2 ? 0 : mode == 1 ? 1 : mode == 0 ? 2 : -1);
}

void THippToolForm::showDoubleClickMode(int mode) {
    control<QComboBox>("ComboBoxPointingMode")->setCurrentIndex(mode >= 0 && mode <= 2 ? mode : -1);
}

void THippToolForm::showLineDistanceUnit(int unit) {
    control<QComboBox>("ComboBoxConsteLinerDistance")->setCurrentIndex(unit >= 0 && unit <= 2 ? unit : 0);
}

// ---- enable rules ----

void THippToolForm::setEnabled(std::initializer_list<const char*> names, bool enabled) {
    for (const char* name : names)
        if (auto* w = control<QWidget>(name)) w->setEnabled(enabled);
}

void THippToolForm::updateEnables() {
    const bool perspective = engine_.projection == 0;
    const bool relativistic = engine_.relativisticMode != 0;
    const bool eyeAtViewpoint = relativistic && engine_.FixVpDistanceZero;
    // While dome faces are exported the flights always land at the viewpoint.
    const bool dome = settings_.domeCubic;

    // Viewpoint distance, field of view, map extent.
    setEnabled({"LabelVpDis", "EditVpDistance", "LabelPersec0"}, perspective && !eyeAtViewpoint);
    setEnabled({"LabelAutoVpDis", "TrackBarAutoVpDis", "ComboBoxAutoVpDisM"}, !eyeAtViewpoint);
    setEnabled({"LabelVpAngle", "EditVpAngle", "LabelDegree"}, perspective);
    setEnabled(
        {"LabelVpWidth", "LabelVpDepth", "EditMapWidth", "EditMapDepth", "LabelPersec1", "LabelPersec2"},
        !perspective);
    setEnabled({"EditScale"}, control<QComboBox>("ComboBoxUnit")->currentIndex() != 2);

    // Flight modes: the group of the other mode is out of reach.
    setEnabled({"GroupBoxSuperLuminal"}, !relativistic);
    setEnabled({"GroupBoxRelativity"}, relativistic);
    setEnabled({"CheckBoxNoLanding"}, !relativistic && !dome);
    setEnabled({"CheckBoxFixVpDistanceZero"}, relativistic && !dome);
    setEnabled({"CheckBoxNoLandingRel"}, relativistic && !engine_.FixVpDistanceZero && !dome);
    const bool maxSpeedComputed = engine_.RelAutoCalc == 0;
    setEnabled({"EditMaxSpeed"}, !maxSpeedComputed);
    setEnabled({"EditTimeCompression"}, maxSpeedComputed);
    const bool smart = engine_.CheckBoxSmartSpeeding;
    setEnabled({"LabelPcs", "EditMotionSpeed"}, smart);
    setEnabled({"LabelMotionFlame", "EditMotionFlame"}, !smart);

    setEnabled({"LabelPolygonPixel", "EditPolygonPixel", "LabelPolygonPixelUnit", "LabelPolygonSize",
                "LabelPolygonSmall", "LabelPolygonLarge", "TrackBarPolygonSize"},
               engine_.StarPolygon != 0);
}

// ---- control helpers ----

void THippToolForm::runAction(const char* actionName) {
    auto* a = host_.hostWidget()->findChild<QAction*>(QString::fromLatin1(actionName));
    if (a && a->isEnabled()) a->trigger();
}

QLabel* THippToolForm::label(const char* name, const QString& text, const QString& hint) {
    auto* l = new QLabel(text);
    if (name) l->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) l->setToolTip(hint);
    return l;
}

QLineEdit* THippToolForm::numberField(const char* name, const QString& hint,
                                      std::function<void(double)> apply) {
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) field->setToolTip(hint);
    // Room for a number like "-1000.25"; the captions beside it take the rest.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance("-1000.25") + 10);
    // Every change of the text applies it, whether typed or written by the program.
    connect(field, &QLineEdit::textChanged, this, [apply = std::move(apply)](const QString& text) {
        apply(fieldrules::leadingNumber(text.toStdString()));
    });
    return field;
}

QLineEdit* THippToolForm::readOnlyField(const char* name) {
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    return field;
}

QCheckBox* THippToolForm::checkBox(const char* name, const QString& text, std::function<void(bool)> apply,
                                   const QString& hint) {
    auto* box = new QCheckBox(text);
    box->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) box->setToolTip(hint);
    // A box set by the program runs its handling as a click would.
    connect(box, &QCheckBox::toggled, this, std::move(apply));
    return box;
}

QCheckBox* THippToolForm::flagBox(const char* name, const QString& text, uint8_t& flag, const QString& hint) {
    return checkBox(
        name, text, [&flag](bool on) { flag = on ? 1 : 0; }, hint);
}

QCheckBox* THippToolForm::twinBox(const char* name, const QString& text, const QString& hint) {
    auto* box = new QCheckBox(text);
    box->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) box->setToolTip(hint);
    const bool scaleBox = QByteArray(name) == "CheckBoxShowScale";
    connect(box, &QCheckBox::toggled, this, [this, box, scaleBox] {
        if (scaleBox && creating) return;
        host_.twinBoxClicked(box);
    });
    return box;
}

QCheckBox* THippToolForm::actionBox(const char* name, const char* actionName) {
    auto* a = host_.hostWidget()->findChild<QAction*>(QString::fromLatin1(actionName));
    auto* box = new QCheckBox(a ? a->text().remove('&') : QString());
    box->setObjectName(QString::fromLatin1(name));
    if (!a) return box;
    box->setToolTip(a->statusTip());
    box->setChecked(a->isChecked());
    // The box runs the action, and shows the action's check mark however it changes.
    connect(box, &QCheckBox::clicked, a, [a] { a->trigger(); });
    connect(a, &QAction::changed, box, [a, box] {
        box->setChecked(a->isChecked());
        box->setEnabled(a->isEnabled());
    });
    return box;
}

void THippToolForm::compactList(QComboBox* list) {
    // Lists as narrow as the page needs; their drop-downs still show whole items.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(4);
}

QComboBox* THippToolForm::listBox(const char* name, const QStringList& items,
                                  std::function<void(int)> chosen) {
    auto* list = new QComboBox;
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    compactList(list);
    // Only the user's choice runs the handling; the program selects items silently.
    connect(list, &QComboBox::activated, this, std::move(chosen));
    return list;
}

QComboBox* THippToolForm::editableList(const char* name, const QStringList& items, const QString& hint,
                                       std::function<void(const QString&)> changed) {
    auto* list = new QComboBox;
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->addItems(items);
    compactList(list);
    if (!hint.isEmpty()) list->setToolTip(hint);
    connect(list->lineEdit(), &QLineEdit::textEdited, this, changed);
    connect(list, &QComboBox::activated, this,
            [list, changed](int index) { changed(list->itemText(index)); });
    return list;
}

QSlider* THippToolForm::trackBar(const char* name, int minimum, int maximum, int position,
                                 std::function<void(int)> moved) {
    auto* bar = new QSlider(Qt::Horizontal);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(minimum, maximum);
    bar->setValue(position);
    bar->setPageStep(1);
    bar->setTickPosition(QSlider::TicksBelow);
    connect(bar, &QSlider::valueChanged, this, std::move(moved));
    return bar;
}
