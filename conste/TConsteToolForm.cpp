// SPDX-License-Identifier: GPL-3.0-or-later
// The constellation window: its controls, actions and menus, window events, and the
// editor–inspector synchronisation.
#include "TConsteToolForm.h"

#include "Hipparcos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// One action per row. name becomes the object name that findChild looks up later; an empty
// shortcut means none.
struct ActionSpec {
    const char *name, *category, *caption, *hint, *shortcut;
};

// Hints are "short|long": the short one is the tool tip, the long one the status tip.
constexpr ActionSpec kActions[] = {
    {"FileNew", "ファイル", "星座線ファイルを新規作成(&N)", "新規|新規ファイルの作成", "Ctrl+Alt+N"},
    {"FileOpen", "ファイル", "星座線ファイルを開く(&O)...", "開く|ファイルを開く", "Ctrl+O"},
    {"FileSave", "ファイル", "星座線ファイルを上書き保存(&S)", "保存|現在のファイルを保存", "Ctrl+S"},
    {"FileSaveAs", "ファイル", "星座線ファイルに名前をつけて保存(&A)...",
     "別名保存|現在のファイルに別の名前をつけて保存", "Ctrl+W"},
    {"FileClose", "ファイル", "隠す(&H)", "ウィンドウを隠す", "Ctrl+H"},
    {"EditCut", "編集", "切り取り(&T)", "切り取り|選択部分を切り取りクリップボードに送る", "Ctrl+X"},
    {"EditCopy", "編集", "コピー(&C)", "コピー|選択部分をコピーしクリップボードに送る", "Ctrl+C"},
    {"EditPaste", "編集", "貼り付け(&P)", "貼り付け|クリップボードの内容を貼り付け", "Ctrl+V"},
    {"SyncEditorViewer", "星座線", "エディタとインスペクタを同期する(&S)",
     "エディタとインスペクタを同期します", "Ctrl+D"},
    {"ConsteViewerAppend", "星座線", "ビューア・インスペクタに適用(&A)",
     "星座線エディタの星座線をビューアに適用します", "Ctrl+I"},
    {"ConsteEditorOut", "星座線", "エディタへ書き出し(&E)",
     "ビューア・インスペクタの星座線を星座線エディタ画面に書き出します", "Ctrl+E"},
    {"HelpAbout", "ヘルプ", "バージョン情報(&A)...", "バージョン情報|バージョンなど固有の情報を表示", ""},
};

// The parent owns the field; the object name lets findChild reach it by name.
QLineEdit* lineEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

} // namespace

// The order of entries matters: the save dialog reports the chosen entry's index, and entries 0 to
// 2 select the .avl, .cdf and .txt extensions while the last keeps the typed name.
const QString TConsteToolForm::kFileFilter = "Astervane Constelation Data (*.avl);;"
                                             "太陽系シミュレータ星座線データ (*.cdf);;"
                                             "テキストファイル (*.txt);;"
                                             "すべてのファイル (*)";

TConsteToolForm::TConsteToolForm(Hipparcos& engine, QWidget* parent)
    : QMainWindow(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::WindowStaysOnTopHint),
      engine_(engine) {
    setObjectName("ConsteToolForm");
    setWindowTitle("星座線");
    createActions();
    createMenus();

    // The pages must exist before the popup loop below, which dereferences tree_, lineList_ and
    // the panels that createInspectorPage creates.
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName("PageControl");
    pageControl_->addTab(createInspectorPage(), "星座線インスペクタ");
    editor_ = new QPlainTextEdit;
    editor_->setObjectName("ConsteEdit");
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The Lines rows are columns of numbers.
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* editorPage = new QWidget;
    editorPage->setObjectName("TabSheet2");
    auto* editorLayout = new QVBoxLayout(editorPage);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->addWidget(editor_);
    pageControl_->addTab(editorPage, "星座線エディタ");
    setCentralWidget(pageControl_);
    // Keys typed while the page tabs have the focus work the star map.
    pageControl_->tabBar()->installEventFilter(this);
    pageControl_->installEventFilter(this);

    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName("PopupMenu1");
    QAction* turn = popupMenu_->addAction("星座の方向を向きます");
    turn->setObjectName("PopupStartRotation");
    connect(turn, &QAction::triggered, this, &TConsteToolForm::StartRotationButtonClick);
    QAction* current = popupMenu_->addAction("現在位置を適用します");
    current->setObjectName("PopupAppendCurrentPos");
    connect(current, &QAction::triggered, this, &TConsteToolForm::AppendCurrentPosButtonClick);
    // findChild returns null if a panel's object name changes, and w->setContextMenuPolicy would
    // then dereference it.
    for (QWidget* w :
         {static_cast<QWidget*>(tree_), static_cast<QWidget*>(lineList_), findChild<QWidget*>("ConstePanel"),
          findChild<QWidget*>("LinePanel"), static_cast<QWidget*>(pageControl_)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& p) { popupMenu_->popup(w->mapToGlobal(p)); });
    }

    connectFields();
    connect(pageControl_, &QTabWidget::currentChanged, this, &TConsteToolForm::PageControlChange);
    // textChanged also fires for the program's own edits; setEditorText and appendEditorText set
    // editorProgram_ around them, so only typing marks unsaved work.
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        if (!editorProgram_) editorTyped_ = true;
    });
    installDefaultDialogs();

    move(355, 70);
    resize(422, 431);
    // Whatever constellations the engine already holds count as saved, so nothing is asked before
    // the first load.
    markLoaded();
}

TConsteToolForm::~TConsteToolForm() = default;

void TConsteToolForm::createActions() {
    for (const ActionSpec& item : kActions) {
        auto* a = new QAction(QString::fromUtf8(item.caption), this);
        a->setObjectName(item.name);
        a->setProperty("category", QString::fromUtf8(item.category));
        const QString hint = QString::fromUtf8(item.hint);
        // "新規|新規ファイルの作成" gives the tool tip "新規" and the status tip "新規ファイルの作成"; without a bar
        // both get the whole hint.
        const qsizetype bar = hint.indexOf('|');
        a->setToolTip(bar >= 0 ? hint.left(bar) : hint);
        a->setStatusTip(bar >= 0 ? hint.mid(bar + 1) : hint);
        if (*item.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        addAction(a);
    }
    // handler is a member-function pointer called on this, so a QWidget member such as hide works
    // too; a bool result such as FileSaveExecute's is dropped.
    auto on = [this](const char* name, auto handler) {
        connect(findChild<QAction*>(name), &QAction::triggered, this,
                [this, handler] { (this->*handler)(); });
    };
    on("FileNew", &TConsteToolForm::FileNewExecute);
    on("FileOpen", &TConsteToolForm::FileOpenExecute);
    on("FileSave", &TConsteToolForm::FileSaveExecute);
    on("FileSaveAs", &TConsteToolForm::FileSaveAsExecute);
    on("FileClose", &QWidget::hide);
    on("ConsteViewerAppend", &TConsteToolForm::ConsteViewerAppendExecute);
    on("ConsteEditorOut", &TConsteToolForm::ConsteEditorOutExecute);
    // The platform's cut, copy and paste on whichever field has the focus.
    for (const char* name : {"EditCut", "EditCopy", "EditPaste"}) {
        // Skipping "Edit" turns "EditCut" into "cut", and likewise "copy" and "paste", the slot
        // names of the text widgets; a focused widget without that method is left alone.
        const QByteArray slot = QByteArray(name + 4).toLower();
        connect(findChild<QAction*>(name), &QAction::triggered, this, [slot] {
            QWidget* w = QApplication::focusWidget();
            if (w && w->metaObject()->indexOfMethod(slot + "()") >= 0)
                QMetaObject::invokeMethod(w, slot.constData());
        });
    }
    QAction* sync = findChild<QAction*>("SyncEditorViewer");
    sync->setCheckable(true);
    sync->setChecked(true);
    // QAction toggles its check mark before triggered. Undoing that here lets
    // SyncEditorViewerExecute set the mark from syncEditor, so the two stay equal: a checked item,
    // clicked, becomes unchecked, is rechecked here, then is unchecked as syncEditor turns false.
    connect(sync, &QAction::triggered, this, [this, sync] {
        sync->setChecked(!sync->isChecked()); // the handler sets the check mark itself
        SyncEditorViewerExecute();
    });
    // syncEditor starts true, and the manual apply and write-out commands are enabled only out of
    // step.
    findChild<QAction*>("ConsteViewerAppend")->setEnabled(false);
    findChild<QAction*>("ConsteEditorOut")->setEnabled(false);
    connect(findChild<QAction*>("HelpAbout"), &QAction::triggered, this, [this] {
        if (onHelpAbout) onHelpAbout();
    });
}

void TConsteToolForm::createMenus() {
    auto add = [this](QMenu* menu, const char* name) { menu->addAction(findChild<QAction*>(name)); };
    QMenu* file = menuBar()->addMenu("ファイル(&F)");
    for (const char* n : {"FileNew", "FileOpen", "FileSave", "FileSaveAs"})
        add(file, n);
    file->addSeparator();
    add(file, "FileClose");
    QMenu* edit = menuBar()->addMenu("編集(&E)");
    for (const char* n : {"EditCut", "EditCopy", "EditPaste"})
        add(edit, n);
    QMenu* lines = menuBar()->addMenu("星座線(&C)");
    for (const char* n : {"SyncEditorViewer", "ConsteViewerAppend", "ConsteEditorOut"})
        add(lines, n);
    QMenu* help = menuBar()->addMenu("ヘルプ(&H)");
    add(help, "HelpAbout");
}

QWidget* TConsteToolForm::createInspectorPage() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet1");
    tree_ = new QTreeWidget;
    tree_->setObjectName("ConsteTreeView");
    tree_->setHeaderHidden(true);
    tree_->setIndentation(19);
    // The tree is read-only; a constellation is changed through the fields beside it.
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* top = new QWidget;
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(tree_, 1);
    topLayout->addWidget(createConstePanel());

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName("Splitter1");
    splitter->addWidget(top);
    splitter->addWidget(createLinePanel());
    // The tree and fields take three fifths of the height, the line list two fifths.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter);
    // While rebuildTree refills the tree, currentItemChanged fires for removed and added items;
    // rebuilding_ keeps those from counting as the user's selection.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!rebuilding_) treeSelectionChanged(item);
    });
    return page;
}

QWidget* TConsteToolForm::createConstePanel() {
    auto* panel = new QWidget;
    panel->setObjectName("ConstePanel");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 0, 0, 0);
    drawCheck_ = new QCheckBox("星座線を表示", panel);
    drawCheck_->setObjectName("ConsteDrawCheck");
    grid->addWidget(drawCheck_, 0, 0, 1, 2);
    nameEdit_ = lineEdit(panel, "ConsteNameEdit");
    raEdit_ = lineEdit(panel, "ConsteRAEdit");
    decEdit_ = lineEdit(panel, "ConsteDECEdit");
    epochEdit_ = lineEdit(panel, "ConsteEpochEdit");
    int row = 1;
    // Rows 1 to 4 take these fields, row 5 the colour button, row 6 the R, G and B fields, and
    // rows 7 and 8 the buttons. The stretch on the row after keeps them at the top.
    for (const auto& [caption, field] :
         {std::pair{"星座名", nameEdit_}, std::pair{"赤経（ＲＡ）", raEdit_},
          std::pair{"赤緯（ＤＥＣ）", decEdit_}, std::pair{"元期(Epoch)", epochEdit_}}) {
        grid->addWidget(new QLabel(caption, panel), row, 0);
        grid->addWidget(field, row++, 1);
    }
    grid->addWidget(new QLabel("カラー", panel), row, 0);
    colourPanel_ = new QPushButton(panel);
    colourPanel_->setObjectName("ColorPanel");
    colourPanel_->setToolTip("クリックで色を選びます");
    colourPanel_->setFixedHeight(22);
    grid->addWidget(colourPanel_, row++, 1);
    auto* rgb = new QHBoxLayout;
    const char* names[3] = {"ConsteColorREdit", "ConsteColorGEdit", "ConsteColorBEdit"};
    const char* captions[3] = {"Ｒ", "Ｇ", "Ｂ"};
    for (int k = 0; k < 3; ++k) {
        rgb->addWidget(new QLabel(captions[k], panel));
        colourEdits_[k] = lineEdit(panel, names[k]);
        colourEdits_[k]->setMaximumWidth(40);
        rgb->addWidget(colourEdits_[k]);
    }
    grid->addLayout(rgb, row++, 0, 1, 2);
    auto* turn = new QPushButton("星座追跡", panel);
    turn->setObjectName("StartRotationButton");
    auto* current = new QPushButton("現在位置を適用", panel);
    current->setObjectName("AppendCurrentPosButton");
    grid->addWidget(turn, row++, 0, 1, 2);
    grid->addWidget(current, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    panel->setFixedWidth(190);
    connect(turn, &QPushButton::clicked, this, &TConsteToolForm::StartRotationButtonClick);
    connect(current, &QPushButton::clicked, this, &TConsteToolForm::AppendCurrentPosButtonClick);
    return panel;
}

QWidget* TConsteToolForm::createLinePanel() {
    auto* panel = new QWidget;
    panel->setObjectName("LinePanel");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(" 星座線", panel));
    lineList_ = new QTreeWidget(panel);
    lineList_->setObjectName("LineListView");
    lineList_->setRootIsDecorated(false);
    lineList_->setHeaderLabels({"HIP", "等級", "位置(X)", "位置(Y)", "位置(Z)"});
    for (int column = 2; column <= 4; ++column)
        lineList_->setColumnWidth(column, 90);
    lineList_->setColumnWidth(0, 60);
    lineList_->setColumnWidth(1, 50);
    layout->addWidget(lineList_);
    return panel;
}

void TConsteToolForm::installDefaultDialogs() {
    chooseOpenFile = [this](const QString& caption, const QString& start, const QString& filter) {
        return QFileDialog::getOpenFileName(this, caption, start, filter);
    };
    chooseSaveFile = [this](const QString& caption, const QString& start, const QString& filter) {
        QString selected;
        const QString name = QFileDialog::getSaveFileName(this, caption, start, filter, &selected);
        // The index is the chosen entry's position in kFileFilter. A filter text not found among
        // the entries gives -1, and the name is then saved as typed.
        return std::pair{name, int(filter.split(";;").indexOf(selected))};
    };
    chooseColor = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, this, "カラー");
        // A cancelled colour dialog returns an invalid colour, reported as no choice.
        if (!c.isValid()) return std::nullopt;
        return c;
    };
    askToSave = [this] {
        QMessageBox box(QMessageBox::Question, "Astervane2",
                        "星座線に保存していない変更があります。保存しますか？",
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
        box.button(QMessageBox::Save)->setText("保存する");
        box.button(QMessageBox::Discard)->setText("保存しない");
        box.button(QMessageBox::Cancel)->setText("キャンセル");
        box.setDefaultButton(QMessageBox::Save);
        switch (box.exec()) {
        case QMessageBox::Save:
            return SaveAnswer::save;
        case QMessageBox::Discard:
            return SaveAnswer::discard;
        // Any answer other than Save or Discard, including closing the box, cancels.
        default:
            return SaveAnswer::cancel;
        }
    };
    showError = [this](const QString& message) { QMessageBox::warning(this, "星座線", message); };
}

void TConsteToolForm::hideEvent(QHideEvent* e) {
    QMainWindow::hideEvent(e);
    // Minimising the main window hides its tool windows too; only the user's hide counts.
    if (!e->spontaneous() && !restyling_ && onHidden) onHidden();
}

bool TConsteToolForm::eventFilter(QObject* watched, QEvent* event) {
    // The key is only passed on to onPageKey; the filter still returns the base result and does
    // not itself consume it.
    if (event->type() == QEvent::KeyPress && onPageKey &&
        (watched == pageControl_ || watched == pageControl_->tabBar()))
        onPageKey(static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

void TConsteToolForm::setOnTop(bool onTop) {
    // Returning early when nothing changes avoids a needless hide and show.
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == onTop) return;
    const bool shown = isVisible();
    restyling_ = true;
    // restyling_ tells hideEvent that this hide is not the user's, so onHidden is not called.
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop); // hides the window
    if (shown) show();
    restyling_ = false;
}

// ---- synchronisation of the two views ----

void TConsteToolForm::SyncEditorViewerExecute() {
    syncEditor = !syncEditor;
    // The check mark and the two manual commands follow the new flag: in step, page changes do
    // their work.
    findChild<QAction*>("SyncEditorViewer")->setChecked(syncEditor);
    findChild<QAction*>("ConsteViewerAppend")->setEnabled(!syncEditor);
    findChild<QAction*>("ConsteEditorOut")->setEnabled(!syncEditor);
}

void TConsteToolForm::PageControlChange(int page) {
    if (!syncEditor) return;
    // Page 0 is the inspector, which gets the editor's text; page 1 is the editor, which gets the
    // model. Out of step, switching pages changes neither.
    if (page == 0) {
        // ConsteViewerAppendExecute appends, so without clearing first every page switch would add
        // the constellations again.
        engine_.clearConstellations();
        ConsteViewerAppendExecute();
    } else {
        // Cleared for the same reason: ConsteEditorOutExecute appends to the editor's text.
        setEditorText({});
        ConsteEditorOutExecute();
    }
}

void TConsteToolForm::ConsteViewerAppendExecute() {
    // The whole text is read each time, and readText adds to the model rather than replacing it.
    engine_.readText(editor_->toPlainText().toStdString());
    rebuildTree();
}

void TConsteToolForm::ConsteEditorOutExecute() {
    // appendEditorText drops one final line end and starts a new line when the editor already
    // holds text.
    appendEditorText(QString::fromStdString(engine_.writeText()));
}

void TConsteToolForm::constellationFinished() {
    rebuildTree();
    // Only on the editor page. On the inspector page the editor catches up at the next page switch
    // or save.
    if (syncEditor && pageControl_->currentIndex() == 1) {
        setEditorText({});
        ConsteEditorOutExecute();
    }
}
