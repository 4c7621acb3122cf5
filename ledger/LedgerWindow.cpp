/*
 * Builds and runs the main ledger window: menus, a tool bar with the search box and a progress
 * panel, a header with the fiscal year and two filter groups, three pages each with entry boxes
 * and a grid, and a bottom row with the delete, paste and navigation controls. Every grid, the
 * reception strip and the navigator share m_list, whose current row is the one source: a grid
 * selection writes it, and its currentRowChanged signal drives syncGrids and updateStrip back,
 * while m_syncing stops the echo. User actions pass through runAction, so their failures are
 * handled in one place. startUp opens the ledger once, the first time the window is shown, and
 * closing the window closes the list and the database.
 */
#include "LedgerWindow.h"
#include "WindowColours.h"

#include "Clock.h"
#include "EngineError.h"
#include "GridModel.h"
#include "LedgerLocation.h"
#include "LegacyFile.h"
#include "ListFilter.h"
#include "Prompter.h"
#include "RadioGroup.h"
#include "RecordNavigator.h"
#include "SharedState.h"
#include "TextFit.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Pixels: the window as it opens, the tool bar's buttons, and the least or fixed widths of
// the controls whose text would otherwise decide them.
constexpr QSize WindowSize(1026, 648);
constexpr QSize ToolButtonSize(91, 35);
constexpr int ProgressBarWidth = 160;
constexpr int SearchBoxWidth = 220;
constexpr int YearBoxWidth = 70;
// Only a least width: the left status message can grow beyond it.
constexpr int StatusMessageWidth = 200;
constexpr int PasteLineWidth = 360;

// Makes a text-only button that draws no frame until the pointer is over it. The tool bar's
// buttons and the paste button are made this way.
QToolButton *flatButton(const QString &name, const QString &caption, QWidget *parent) {
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
} // namespace

// Builds the window top to bottom in layout order. Nothing here reads the ledger, because it is
// opened in startUp once the window is shown.
LedgerWindow::LedgerWindow(LedgerFile &file, QWidget *parent)
    : QMainWindow(parent)
    , m_file(file)
    , m_db(file.database())
    , m_temp(file.temp())
    , m_list(file.list()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ミルフォス"));
    resize(WindowSize);

    buildMenus();
    buildToolBar();

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    WindowColours::fillGround(client, WindowColours::Navy);
    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(0);

    m_tabs = new QTabBar(client);
    m_tabs->setObjectName(QStringLiteral("TabControl1"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    m_tabs->setElideMode(Qt::ElideNone);
    m_tabs->setUsesScrollButtons(true);
    // A tab is chosen with the mouse only, so that every change runs the tab change.
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->addTab(QStringLiteral("全検査員"));
    // Fixes every tab at 999 by 22 pixels. With scroll buttons on and expanding off, tabs beyond
    // the bar's width are reached by scrolling.
    m_tabs->setStyleSheet(QStringLiteral("QTabBar::tab { width: 999px; height: 22px; }"));
    column->addWidget(m_tabs);
    // tabBarClicked arrives before the bar changes its own index, and with -1 for a click off any
    // tab. The handler sets the index itself inside runAction and ignores a click on the current
    // tab, so tabChanged runs once for each real change.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index != m_tabs->currentIndex())
            runAction(this, [&] {
                m_tabs->setCurrentIndex(index);
                tabChanged(index);
            });
    });

    column->addWidget(buildHeader());
    buildPages();
    column->addWidget(m_pages, 1);
    // buildBottomRow appends itself to client's layout, so it must run after the QVBoxLayout above
    // exists and after the pages are added.
    buildBottomRow(client);
    setCentralWidget(client);

    m_statusLeft = new QLabel(QStringLiteral("工事検査台帳システム"), this);
    m_statusDate = new QLabel(this);
    m_statusRight = new QLabel(QStringLiteral("建設工事検査担当"), this);
    // Which ledger is open: the file's path or the server's address.
    m_statusLedger = new QLabel(this);
    m_statusLedger->setObjectName(QStringLiteral("LedgerPlace"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(m_statusLeft);
    statusBar()->addWidget(m_statusDate);
    statusBar()->addWidget(m_statusLedger);
    // The permanent widget stays at the right end, while the other three labels share the left
    // side.
    statusBar()->addPermanentWidget(m_statusRight);
    m_statusLeft->setMinimumWidth(StatusMessageWidth);

    // Label30 "FLG" tells the keypad whether to recompute the total score.
    m_label30 = new QLabel(QStringLiteral("FLG"), client);
    m_label30->setObjectName(QStringLiteral("Label30"));
    m_label30->hide();

    // A file without one of the strip's columns fails here: guarded like any action.
    connect(&m_list, &LedgerDataset::currentRowChanged, this, [this](int row) {
        // Every move of m_list's row comes here, whether from a grid click or the navigator. The
        // grids follow first, then the strip reads the new current record.
        runAction(this, [&] {
            syncGrids(row);
            updateStrip();
        });
    });
    // The write buttons start disabled until a case makes writing possible.
    setWriteButtonsEnabled(false);
    updateStatusDate();
}

LedgerWindow::~LedgerWindow() = default;

void LedgerWindow::buildMenus() {
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Wraps each handler in runAction, so a menu item's failure is handled like a button's. The
    // handler is copied into the connection, so the temporary passed in can go away.
    auto addItem = [this](QMenu *menu, const QString &name, const QString &caption,
                          std::function<void()> handler) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, handler] { runAction(this, handler); });
        return a;
    };

    QMenu *file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("MenuFile"));
    addItem(file, QStringLiteral("MenuBackup"), QStringLiteral("1．ﾃﾞｰﾀﾍﾞｰｽﾊﾞｯｸｱｯﾌﾟ..."),
            [this] { backupClicked(); });
    addItem(file, QStringLiteral("MenuDeleteOn"), QStringLiteral("2．削除機能を[有効]にする"),
            [this] { setDeletePanelVisible(true); });
    addItem(file, QStringLiteral("MenuDeleteOff"), QStringLiteral("3．削除機能を[無効]にする"),
            [this] { setDeletePanelVisible(false); });
    file->addSeparator();
    addItem(file, QStringLiteral("MenuExit"), QStringLiteral("4．業務終了..."),
            [this] { exitClicked(); });

    QMenu *sort = bar->addMenu(QStringLiteral("並替え(&S)"));
    sort->setObjectName(QStringLiteral("MenuSort"));
    // One item per sort order from 1 to SortOrderCount. n is captured by value, so each item keeps
    // its own order.
    for (int n = 1; n <= ListFilter::SortOrderCount; ++n)
        addItem(sort, QStringLiteral("MenuSort%1").arg(n), ListFilter::sortMenuCaption(n),
                [this, n] { SortList(n); });

    QMenu *manage = bar->addMenu(QStringLiteral("管理(&M)"));
    manage->setObjectName(QStringLiteral("MenuManage"));
    addItem(manage, QStringLiteral("MenuSettings"), QStringLiteral("1．検査員登録..."),
            [this] { emit settingsRequested(); });
    addItem(manage, QStringLiteral("MenuPaste"), QStringLiteral("2．ExceL 1行貼付け..."),
            [this] { showPasteBox(); });

    QMenu *system = bar->addMenu(QStringLiteral("システム(&L)"));
    system->setObjectName(QStringLiteral("MenuSystem"));
    addItem(system, QStringLiteral("MenuAbout"), QStringLiteral("2．このシステムは..."),
            [this] { aboutClicked(); });
}

void LedgerWindow::buildToolBar() {
    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ToolBar1"));
    tools->setMovable(false);
    tools->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, tools);
    struct Def {
        const char *name;
        const char16_t *caption;
        std::function<void()> handler;
    };
    // The sort buttons call the same SortList orders as the 並替え menu, so button and menu give the
    // same list.
    const Def defs[] = {
        {"ToolButton1", u"業務終了...", [this] { exitClicked(); }},
        {"ToolButton2", u"受付日でソート", [this] { SortList(2); }},
        {"ToolButton3", u"合格日でソート", [this] { SortList(3); }},
        {"ToolButton4", u"評定点でソート", [this] { SortList(11); }},
        {"ToolButton5", u"入力欄を消去", [this] { ClearEntry(); }},
        {"ToolButton7", u"台帳集計・印刷...", [this] { emit printMenuRequested(); }},
        {"HistoryButton", u"変更の履歴...", [this] { showHistory(); }},
    };
    for (const Def &d : defs) {
        QToolButton *b =
            flatButton(QString::fromLatin1(d.name), QString::fromUtf16(d.caption), tools);
        b->setFixedSize(ToolButtonSize);
        QFont small = b->font();
        // Caps the caption at 8 points but never enlarges a smaller font, so all buttons fit the
        // fixed ToolButtonSize.
        small.setPointSizeF(std::min(small.pointSizeF(), 8.0));
        b->setFont(small);
        // Copied out of defs, a local array that ends with this function, so each connection keeps
        // its own handler.
        auto handler = d.handler;
        connect(b, &QToolButton::clicked, this, [this, handler] { runAction(this, handler); });
        tools->addWidget(b);
    }

    // The aggregation status panel.
    auto *panel = new QWidget(tools);
    panel->setObjectName(QStringLiteral("Panel5"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(12, 0, 4, 0);
    auto *label31 = new QLabel(QStringLiteral("<<集計状況表示>>"), panel);
    label31->setObjectName(QStringLiteral("Label31"));
    m_label25 = new QLabel(QStringLiteral("集計中..."), panel);
    m_label25->setObjectName(QStringLiteral("Label25"));
    m_label25->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_label25->hide();
    m_progress = new QProgressBar(panel);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setFixedWidth(ProgressBarWidth);
    m_progress->setTextVisible(false);
    m_progress->hide();
    row->addWidget(label31);
    row->addWidget(m_label25);
    row->addWidget(m_progress);
    row->addStretch(1);
    // The search of every fiscal year, at the right end.
    m_searchBox = new QLineEdit(panel);
    m_searchBox->setObjectName(QStringLiteral("SearchBox"));
    m_searchBox->setPlaceholderText(QStringLiteral("全年度から探す（Ctrl+F）"));
    m_searchBox->setToolTip(
        QStringLiteral("工事名・請負業者名・受付番号・発送番号・工事番号・担当課・監督員・検査員"
                       "から、語をすべて含む工事を探します（全角・半角、カタカナ・ひらがなの"
                       "違いは問いません）"));
    m_searchBox->setClearButtonEnabled(true);
    m_searchBox->setFixedWidth(SearchBoxWidth);
    // The search runs only on Enter, not on each keystroke, and inside runAction like any other
    // action.
    connect(m_searchBox, &QLineEdit::returnPressed, this,
            [this] { runAction(this, [this] { runSearch(); }); });
    row->addWidget(m_searchBox);
    auto *find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WindowShortcut);
    // The action belongs to the window with WindowShortcut, so Ctrl+F works while any child has
    // focus. It only moves focus and selects the old words; the search waits for Enter.
    connect(find, &QAction::triggered, this, [this] {
        m_searchBox->setFocus(Qt::ShortcutFocusReason);
        m_searchBox->selectAll();
    });
    addAction(find);
    tools->addWidget(panel);
}

QWidget *LedgerWindow::buildHeader() {
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("Panel1"));
    WindowColours::fillGround(header, WindowColours::Cream);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(6, 2, 6, 2);

    m_yearBox = new QComboBox(header);
    m_yearBox->setObjectName(QStringLiteral("ComboBox1"));
    m_yearBox->setEditable(true);
    m_yearBox->setInsertPolicy(QComboBox::NoInsert);
    m_yearBox->setMaxVisibleItems(10);
    // The list runs from 2011 to the year after the current fiscal year.
    const int lastYear = fiscalYearOf(Clock::current().today()) + 1;
    // The list always reaches at least 2020, even if fiscalYearOf gives a year below 2019.
    // Otherwise it ends one past the current fiscal year.
    for (int y = 2011; y <= std::max(lastYear, 2020); ++y)
        m_yearBox->addItem(QString::number(y));
    // Sets the shown text without choosing an item, so activated does not fire and yearChosen does
    // not run before the ledger is open.
    m_yearBox->setEditText(QStringLiteral("2011"));
    // No completion: a completed year confirmed with Enter would choose it.
    m_yearBox->setCompleter(nullptr);
    // Nor does the box choose the typed year when its editing ends (the list opening, a click
    // elsewhere), as the library's editable box would.
    disconnect(m_yearBox->lineEdit(), &QLineEdit::editingFinished, m_yearBox, nullptr);
    m_yearBox->setFixedWidth(YearBoxWidth);
    QFont big = m_yearBox->font();
    big.setPointSize(12);
    big.setBold(true);
    m_yearBox->setFont(big);
    // Only a choice from the list changes the year: Enter in the box chooses nothing.
    m_yearBox->lineEdit()->installEventFilter(this);
    m_yearBox->installEventFilter(this);
    // activated fires only on a user's choice, not on programmatic index changes, so only the
    // clerk picking from the list reaches yearChosen.
    connect(m_yearBox, &QComboBox::activated, this,
            [this](int index) { runAction(this, [&] { yearChosen(index); }); });
    row->addWidget(m_yearBox);

    auto *title = new QLabel(QStringLiteral("年度 工事検査台帳"), header);
    title->setObjectName(QStringLiteral("Label1"));
    title->setFont(big);
    row->addWidget(title);
    row->addSpacing(10);

    auto *names = new QVBoxLayout;
    auto *line = new QHBoxLayout;
    m_label21 = new QLabel(QStringLiteral("全検査員"), header);
    m_label21->setObjectName(QStringLiteral("Label21"));
    m_label21->setStyleSheet(QStringLiteral("color: red;"));
    m_label21->setFont(big);
    auto *open = new QLabel(QStringLiteral("("), header);
    m_label26 = new QLabel(QStringLiteral("***"), header);
    m_label26->setObjectName(QStringLiteral("Label26"));
    auto *close = new QLabel(QStringLiteral("担当)"), header);
    line->addWidget(m_label21);
    line->addWidget(open);
    line->addWidget(m_label26);
    line->addWidget(close);
    line->addStretch(1);
    names->addLayout(line);
    m_label33 = new QLabel(header);
    m_label33->setObjectName(QStringLiteral("Label33"));
    m_label33->setStyleSheet(QStringLiteral("color: blue;"));
    m_label33->hide();
    // The label keeps its place when hidden, so that the header does not move when it shows.
    QSizePolicy keep = m_label33->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_label33->setSizePolicy(keep);
    names->addWidget(m_label33);
    row->addLayout(names, 1);

    // The band starts at item 0 before the connection is made, so the initial choice does not run
    // RefreshList before the ledger is open.
    m_bandGroup = new RadioGroup(
        QStringLiteral("RadioGroup2"), QStringLiteral("金額(万)"),
        {QStringLiteral("0～"), QStringLiteral("2,500～"), QStringLiteral("4,500～")}, 3, header);
    m_bandGroup->setItemIndex(0);
    connect(m_bandGroup, &RadioGroup::itemChanged, this,
            [this] { runAction(this, [this] { RefreshList(); }); });
    row->addWidget(m_bandGroup);

    QStringList months;
    for (int m : FiscalCalendar::Months)
        months << QString::number(m) + QStringLiteral("月");
    months << QStringLiteral("全て");
    m_monthGroup =
        new RadioGroup(QStringLiteral("RadioGroup1"),
                       QStringLiteral(" 一覧表に表示する受付月を選択"), months, 7, header);
    // Index 12 is 全て when FiscalCalendar::Months has twelve entries. It is set before connecting
    // for the same reason as the band group.
    m_monthGroup->setItemIndex(12);
    connect(m_monthGroup, &RadioGroup::itemChanged, this,
            [this] { runAction(this, [this] { RefreshList(); }); });
    row->addWidget(m_monthGroup);
    return header;
}

void LedgerWindow::buildPages() {
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // The page tabs sit below the pages, each 150 pixels wide.
    m_pages->setTabPosition(QTabWidget::South);
    m_pages->setStyleSheet(QStringLiteral("QTabBar::tab { width: 150px; }"));
    const QString pageNames[] = {QStringLiteral("①検査依頼受付"), QStringLiteral("②検査結果登録"),
                                 QStringLiteral("③発送処理")};
    const QString gridNames[] = {QStringLiteral("DBGrid1"), QStringLiteral("DBGrid3"),
                                 QStringLiteral("DBGrid4")};
    const QString groupNames[] = {QStringLiteral("GroupBox2"), QStringLiteral("GroupBox6"),
                                  QStringLiteral("GroupBox8")};
    // p runs from 1 to 3 and indexes the name arrays at p - 1. Each page appends its list group to
    // m_listGroups, and buildGrid appends its grid to m_grids, so index 0 to 2 follows the page in
    // both lists.
    for (int p = 1; p <= 3; ++p) {
        auto *page = new QWidget(m_pages);
        page->setObjectName(QStringLiteral("TabSheet%1").arg(p));
        auto *col = new QVBoxLayout(page);
        col->setContentsMargins(2, 2, 2, 2);
        col->setSpacing(2);
        col->addWidget(buildEntryGroup(p));
        auto *group = new QGroupBox(QStringLiteral("一覧表"), page);
        group->setObjectName(groupNames[p - 1]);
        auto *gcol = new QVBoxLayout(group);
        gcol->setContentsMargins(2, 2, 2, 2);
        gcol->addWidget(buildGrid(gridNames[p - 1], p), 1);
        // Only page ① carries the reception strip under its grid.
        if (p == 1)
            gcol->addWidget(buildReceptionStrip());
        col->addWidget(group, 1);
        m_listGroups << group;
        m_pages->addTab(page, pageNames[p - 1]);
    }
}

QTableView *LedgerWindow::buildGrid(const QString &name, int page) {
    // All three grids show the same dataset m_list, each with its page's column set, so a row
    // number means the same record in every grid.
    QTableView *view = makeGridView(name, m_list,
                                    page == 1   ? receptionGridColumns()
                                    : page == 2 ? resultGridColumns()
                                                : dispatchGridColumns(),
                                    this);
    view->setAlternatingRowColors(false);
    // While syncGrids is moving the grids, m_syncing is true, so their own row changes do not
    // write the row back into m_list and start another round.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!m_syncing && current.isValid())
                    m_list.setCurrentRow(current.row());
            });
    // A model reset clears a view's selection, so the current row of m_list is applied again to
    // every grid.
    connect(view->model(), &QAbstractItemModel::modelReset, this,
            [this] { syncGrids(m_list.currentRow()); });
    // A table's mouse events arrive at its viewport and its key events at the view, so both are
    // filtered.
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
    m_grids << view;
    return view;
}

// Five read-only boxes under page ①'s grid show columns of the current record that the grid leaves
// out. Each box's "column" property names the column updateStrip reads, and the boxes are named
// DBEdit1 to DBEdit5 in the order of defs.
QWidget *LedgerWindow::buildReceptionStrip() {
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Panel3"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char16_t *column;
        const char16_t *hint;
        int width;
    } defs[] = {{u"時間", u"受付時間", 50},
                {u"備考", u"備考", 90},
                {u"請負業者名", u"業者名", 260},
                {u"工期至", u"（至）当初工期", 90},
                {u"監督員", u"監督員氏名", 120}};
    int n = 1;
    for (const auto &d : defs) {
        auto *e = new QLineEdit(strip);
        e->setMaxLength(NoLengthLimit);
        e->setObjectName(QStringLiteral("DBEdit%1").arg(n++));
        e->setReadOnly(true);
        e->setToolTip(QString::fromUtf16(d.hint));
        e->setProperty("column", QString::fromUtf16(d.column));
        e->setFixedWidth(d.width);
        row->addWidget(e);
        m_strip << e;
    }
    row->addStretch(1);
    return strip;
}

void LedgerWindow::buildBottomRow(QWidget *area) {
    auto *bottom = new QWidget(area);
    bottom->setObjectName(QStringLiteral("Panel4"));
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 2, 0, 0);

    // The delete panel: red, "ﾃﾞｰﾀ削除", a navigator that shows only its delete button.
    m_deletePanel = new QWidget(bottom);
    m_deletePanel->setObjectName(QStringLiteral("Panel2"));
    WindowColours::fillGround(m_deletePanel, Qt::red);
    auto *drow = new QHBoxLayout(m_deletePanel);
    drow->setContentsMargins(4, 1, 4, 1);
    auto *dlabel = new QLabel(QStringLiteral("ﾃﾞｰﾀ削除"), m_deletePanel);
    dlabel->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    auto *deleter =
        new RecordNavigator(QStringLiteral("DBNavigator2"), RecordNavigator::Delete, m_deletePanel);
    connect(deleter, &RecordNavigator::deleteClicked, this,
            [this] { runAction(this, [this] { deleteCurrentCase(); }); });
    drow->addWidget(dlabel);
    drow->addWidget(deleter);
    // The panel stays hidden until the menu item 削除機能を[有効]にする shows it.
    m_deletePanel->hide();
    row->addWidget(m_deletePanel);

    // The paste box of one spreadsheet row, with its button and the hidden item list.
    m_pasteBox = new QWidget(bottom);
    m_pasteBox->setObjectName(QStringLiteral("PastePanel"));
    auto *prow = new QHBoxLayout(m_pasteBox);
    prow->setContentsMargins(0, 0, 0, 0);
    auto *plabel = new QLabel(QStringLiteral("ExceL 1行貼付け"), m_pasteBox);
    plabel->setStyleSheet(QStringLiteral("color: white;"));
    auto *pedit = new QLineEdit(m_pasteBox);
    pedit->setMaxLength(NoLengthLimit);
    pedit->setObjectName(QStringLiteral("LabeledEdit1"));
    pedit->setMinimumWidth(PasteLineWidth);
    plabel->setBuddy(pedit);
    QToolButton *pbutton =
        flatButton(QStringLiteral("SpeedButton13"), QStringLiteral("貼付け実行"), m_pasteBox);
    pbutton->setStyleSheet(QStringLiteral("color: white;"));
    connect(pbutton, &QToolButton::clicked, this,
            [this] { runAction(this, [this] { pasteRow(); }); });
    auto *items = new QListWidget(m_pasteBox);
    items->setObjectName(QStringLiteral("ListBox1"));
    items->hide();
    prow->addWidget(plabel);
    prow->addWidget(pedit);
    prow->addWidget(pbutton);
    // The paste box stays hidden until showPasteBox runs from the 管理 menu.
    m_pasteBox->hide();
    row->addWidget(m_pasteBox);

    row->addStretch(1);
    auto *nav = new RecordNavigator(QStringLiteral("DBNavigator1"),
                                    RecordNavigator::First | RecordNavigator::Prior |
                                        RecordNavigator::Next | RecordNavigator::Last,
                                    bottom);
    // Moving the current row only signals the guarded row change above.
    connect(nav, &RecordNavigator::firstClicked, this, [this] { m_list.first(); });
    connect(nav, &RecordNavigator::priorClicked, this, [this] { m_list.prior(); });
    connect(nav, &RecordNavigator::nextClicked, this, [this] { m_list.next(); });
    connect(nav, &RecordNavigator::lastClicked, this, [this] { m_list.last(); });
    row->addWidget(nav);
    // Relies on area's layout being the QVBoxLayout the constructor gave client. Another layout
    // type would make this cast wrong.
    static_cast<QVBoxLayout *>(area->layout())->addWidget(bottom);
}

// With no records, every strip box is emptied rather than reading a field with no current record.
// The cursor is moved to 0 so each narrow box shows the start of its text rather than its end.
void LedgerWindow::updateStrip() {
    for (QLineEdit *e : std::as_const(m_strip)) {
        const QString column = e->property("column").toString();
        e->setText(m_list.recordCount() > 0 ? m_list.fieldText(column) : QString());
        e->setCursorPosition(0);
    }
}

// Puts every grid's selection on row, or clears it when row is below 0. For instance, with row 5,
// a grid whose current row is already 5 only gets its highlight back through select, while another
// grid is moved with setCurrentIndex. Grids on hidden pages are not scrolled.
void LedgerWindow::syncGrids(int row) {
    m_syncing = true;
    for (QTableView *v : std::as_const(m_grids)) {
        if (row < 0) {
            v->selectionModel()->clear();
            continue;
        }
        const QModelIndex idx = v->model()->index(row, 0);
        if (v->selectionModel()->currentIndex().row() != row)
            v->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
        else
            v->selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
        if (v->isVisible())
            v->scrollTo(idx);
    }
    // The flag is cleared only after every grid has moved, so none of their signals reaches m_list
    // in between.
    m_syncing = false;
}

// Applies to every button collected in m_writeButtons; while none are collected it does nothing.
void LedgerWindow::setWriteButtonsEnabled(bool on) {
    for (QToolButton *b : std::as_const(m_writeButtons))
        b->setEnabled(on);
}

// QDate::dayOfWeek gives 1 for Monday through 7 for Sunday. % 7 maps Sunday's 7 to 0, the first
// name, and Monday's 1 to weekdays[1], 月曜日.
void LedgerWindow::updateStatusDate() {
    static const char16_t *const weekdays[] = {u"日曜日", u"月曜日", u"火曜日", u"水曜日",
                                               u"木曜日", u"金曜日", u"土曜日"};
    const QDate today = Clock::current().today();
    m_statusDate->setText(QStringLiteral("今日は ") + today.toString(QStringLiteral("yyyy/MM/dd")) +
                          QStringLiteral(" (") +
                          QString::fromUtf16(weekdays[today.dayOfWeek() % 7]) +
                          QStringLiteral(")"));
}

// An offset from the window's frame position, used to place prompts relative to the window;
// exitClicked asks at 6 and 85 pixels from it.
QPoint LedgerWindow::dialogPos(int dx, int dy) const {
    return pos() + QPoint(dx, dy);
}

void LedgerWindow::setVisible(bool visible) {
    // The base call comes first, so the window is on screen before startUp runs. Hiding, or
    // showing again later, skips startUp because of m_startedUp.
    QMainWindow::setVisible(visible);
    // The start-up runs once the window is on the screen, so that a message it shows (no
    // DB.mdb, a failed read) stands over the window rather than before it.
    if (visible && !m_startedUp)
        startUp();
}

// The flag is set before the work, so a failure caught by runAction is not retried on the next
// show.
void LedgerWindow::startUp() {
    if (m_startedUp)
        return;
    m_startedUp = true;
    runAction(this, [this] {
        SharedState &s = shared();
        // Amount and number boxes: right-aligned, digits only for typing.
        for (Box b : {Box::Edit8, Box::Edit35, Box::Edit39, Box::Edit74}) {
            QLineEdit *e = box(b);
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            e->setProperty("digitsOnly", true);
            e->installEventFilter(this);
        }
        // The amount boxes show every digit of the largest amount.
        for (Box b : {Box::Edit8, Box::Edit35}) {
            QLineEdit *e = box(b);
            connect(e, &QLineEdit::textChanged, e, [e] { fitTextToWidth(e); });
            fitTextToWidth(e);
        }
        // Announced before the ledger opens, so anything that prepares the boxes does so even when
        // the ledger fails to open below.
        emit boxesPrepared();
        // The working directory and today in the status bar.
        s.workDir = QDir::toNativeSeparators(QDir::currentPath());
        // Drops trailing separators but keeps a lone one. For instance, "C:\ledger\" becomes
        // "C:\ledger", while "/" stays as it is.
        while (s.workDir.size() > 1 &&
               (s.workDir.endsWith(QLatin1Char('/')) || s.workDir.endsWith(QLatin1Char('\\'))))
            s.workDir.chop(1);
        updateStatusDate();
        // The ledger: DB.mdb of the folder, or the server database its kensa.ini names.
        const LedgerLocation where = ledgerLocationIn(QDir::currentPath());
        // The location could not be worked out. The clerk is told why, and nothing is opened.
        if (!where.error.isEmpty()) {
            Prompter::message(where.error, std::nullopt, this);
            return;
        }
        if (!where.server) {
            // The ledger file must be there.
            if (!QFileInfo::exists(where.location)) {
                Prompter::message(QStringLiteral("サーバへの接続が出来ていません。"), std::nullopt,
                                  this);
                return;
            }
            // An office's file from the old program is not opened: the clerk is told how to
            // convert it, and the file stays untouched.
            if (isAccessFile(where.location)) {
                Prompter::message(legacyFileMessage(where.location), std::nullopt, this);
                // The same text is recorded on m_db as the reason the ledger stayed unopened.
                m_db.setUnopenedReason(legacyFileMessage(where.location));
                return;
            }
        }
        // Any database already open is closed before the new location is opened.
        m_db.close();
        try {
            m_db.open(where.location);
        } catch (const EngineError &error) {
            if (!where.server)
                throw;
            Prompter::message(QStringLiteral("サーバのデータベースに接続できません。\r\r") +
                                  m_db.shownLocation() + QStringLiteral("\r\r(") + error.message() +
                                  QStringLiteral(")"),
                              std::nullopt, this);
            return;
        }
        m_statusLedger->setText(m_db.shownLocation());
        // A file whose tables differ from the program's is read, never written: the clerk is
        // told what differs and how to rebuild it.
        if (!m_db.readOnlyReason().isEmpty()) {
            m_statusLedger->setText(m_db.shownLocation() + QStringLiteral("（読み取り専用）"));
            Prompter::message(m_db.readOnlyReason(), std::nullopt, this);
        }
        // The fiscal year of today.
        s.fiscalYear = QString::number(fiscalYearOf(Clock::current().today()));
        showYear(s.fiscalYear);
        LoadRoster();
        // The year's first case and the numbering books, read once.
        s.firstYearId = readFirstYearId(m_temp, s.fiscalYear);
        s.numbering = readNumbering(m_temp);
        s.numberingRead = s.numbering.defined;
        // The picker's seal list.
        m_temp.close();
        m_temp.open(Sql(u"select * from {21公印}"));
        // Skipped when no seal list exists. The edit text is set from the first seal both before
        // and after the items are added, so the box ends showing the first seal whatever adding
        // items does to it.
        if (m_sealList) {
            m_sealList->clear();
            m_temp.first();
            m_sealList->setEditText(m_temp.text(QStringLiteral("公印種類")));
            // At least one visible item, even when the seal table has no records.
            m_sealList->setMaxVisibleItems(std::max(1, m_temp.recordCount()));
            for (m_temp.first(); !m_temp.eof(); m_temp.next())
                m_sealList->addItem(m_temp.text(QStringLiteral("公印種類")));
            m_temp.first();
            m_sealList->setEditText(m_temp.text(QStringLiteral("公印種類")));
        }
        m_temp.close();
        // The list is filled only after the year, roster and numbering are read, and watching the
        // other clerks starts only after that.
        RefreshList();
        watchOtherClerks();
        // Gives the date label the bar's width less 400 pixels and the ledger label, never below
        // 0. For instance, a 1000-pixel bar with a 300-pixel ledger label gives 300.
        m_statusDate->setMinimumWidth(
            std::max(0, statusBar()->width() - 400 - m_statusLedger->sizeHint().width()));
        if (m_calendar)
            m_calendar->setSelectedDate(Clock::current().today());
    });
}

void LedgerWindow::exitClicked() {
    // Asks at 6 and 85 pixels from the window's position; answering no leaves the window open.
    if (!Prompter::ask(QStringLiteral("終了しますか。"), dialogPos(6, 85), this))
        return;
    close();
}

// Always accepts the close. The list is closed before the database, and closed is emitted last,
// once both are shut.
void LedgerWindow::closeEvent(QCloseEvent *event) {
    m_list.close();
    m_db.close();
    event->accept();
    emit closed();
}

// repaint is used rather than update, so the label and bar are painted at once, before the
// caller's long work returns to the event loop. A negative maximum becomes 0, and a range of 0 to
// 0 makes the bar show busy instead of a fill.
void LedgerWindow::ProgressDisplay(Progress mode, int maximum) {
    if (mode == Progress::Show) {
        m_label25->show();
        m_label25->repaint();
        m_progress->show();
        m_progress->setRange(0, std::max(0, maximum));
        m_progress->setValue(0);
        m_progress->repaint();
    } else {
        m_label25->hide();
        m_label25->repaint();
        m_progress->hide();
    }
}

// For instance, with a maximum of 3 and a value of 3, next is 4, which passes the maximum, so the
// bar returns to its minimum, 0.
void LedgerWindow::stepProgress() {
    // A bar stepped past its maximum starts again from zero.
    int next = m_progress->value() + 1;
    if (next > m_progress->maximum())
        next = m_progress->minimum();
    m_progress->setValue(next);
    m_progress->repaint();
}
