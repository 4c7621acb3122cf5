#pragma once

#include <QHash>
#include <QMainWindow>
#include <QSqlDriver>
#include <functional>
#include <memory>
#include <optional>

#include "EntryBoxes.h"
#include "LedgerFile.h"
#include "LedgerWrites.h"

class QAction;
class QCalendarWidget;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTabBar;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;
class RadioGroup;
class RecordNavigator;

// The main window (Form1): inspector tabs, the filtered and sortable ledger list, the
// three entry pages and the ledger writes, over the open file it is given (not owned).
class LedgerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit LedgerWindow(LedgerFile &file, QWidget *parent = nullptr);
    ~LedgerWindow() override;

    LedgerFile &file() { return m_file; }

    // The start-up sequence; runs once, when the window is first shown.
    void startUp();

    // The ledger list.
    void RefreshList();
    void SortList(int n);
    void LoadRoster();
    int tabIndex() const;
    QString tabText() const;
    // The items chosen in the month group (0 April … 11 March, 12 "全て") and the amount
    // band group (0 "0～", 1 "2,500～", 2 "4,500～") that filter the list.
    int monthItem() const;
    int bandItem() const;
    QTabBar *inspectorTabs() const { return m_tabs; }
    // The user selected another inspector tab / chose a year from the year box's list.
    void tabChanged(int index);
    void yearChosen(int index);

    // The entry pages.
    void LoadCase();
    void ClearEntry();
    QLineEdit *box(Box box) const;
    // Every entry box's text.
    LedgerStatements::BoxTexts boxTexts() const;
    QString boxText(Box box) const;
    void setBoxText(Box box, const QString &text);
    QLabel *flagLabel() const { return m_label30; } // Label30 "FLG"
    // Label30 tells the keypad whether a score it enters recomputes the total ("1") or
    // not ("0").
    bool recomputesTotal() const;
    void setRecomputesTotal(bool on);

    // The search of every fiscal year (the tool bar's box, Ctrl+F): the cases in which all
    // the words stand, in a list from which one is opened (openCase()).
    QLineEdit *searchBox() const { return m_searchBox; }
    void runSearch();
    // Shows the case: its fiscal year, the list of the whole year with the case current and
    // its entry pages loaded. False, with a message, when the list cannot show it.
    bool openCase(const QString &fiscalYear, qint64 id);

    // The ledger writes of the pages' buttons.
    void registerClicked(); // "登録"
    void modifyClicked();   // "修正"
    void resultClicked();   // "上書" of page ②
    void dispatchClicked(); // "上書" of page ③
    void Dat_Append();
    void Dat_Edit();
    void Dat_EditResult();
    void Dat_EditDispatch();

    // Exit ("業務終了..."): asks, then closes the connection and the window.
    void exitClicked();

    // The aggregation status panel of the tool bar.
    // Shows "集計中..." and the bar from 0 to maximum, or hides them (ProgressDisplay modes 1
    // and 0).
    enum class Progress { Hide = 0, Show = 1 };
    void ProgressDisplay(Progress mode, int maximum);
    void stepProgress();

    // The picker's seal list and the calendar, filled at start-up.
    void setSealList(QComboBox *combo) { m_sealList = combo; }
    void setCalendar(QCalendarWidget *calendar) { m_calendar = calendar; }

    // Another clerk's registration, change or delete shows in the list within a second or so:
    // the list is read again with its filter and order, its current row, its scroll position
    // and the entry boxes as they are. On the file a counter the engine moves with every other
    // connection's commit is read each second; a server announces every change (NOTIFY).
    void watchOtherClerks();
    void checkOtherClerks();
    void refreshKeepingPlace();
    // Listens for a server's announcements (again, after a new session).
    void subscribe();
    void announced(const QString &channel, QSqlDriver::NotificationSource source,
                   const QVariant &payload);
    // "一覧表( 登録件数=n件 )" over the list's grids.
    void updateListCaption();

    // The history of the list's current case (変更の履歴...): its changes newest first; a
    // version put back, a deleted case brought back, each as a new change.
    void showHistory();
    // What the history window's two buttons do.
    void restoreVersion(const History::Entry &entry);
    void restoreDeleted(const History::Entry &deletion);

    // Housekeeping.
    void backupClicked();
    void setDeletePanelVisible(bool on);
    void deleteCurrentCase();
    void aboutClicked();
    void showPasteBox();
    void pasteRow();
    // What the paste routine calls to set the picker's construction-class choice to none.
    void setConstructionClassReset(std::function<void()> reset) {
        m_constructionClassReset = std::move(reset);
    }

    QPoint dialogPos(int dx, int dy) const;

signals:
    // Start-up has put the window's own filters on its boxes (step 1).
    void boxesPrepared();
    void printMenuRequested();
    void settingsRequested();
    void closed();

public:
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolBar();
    QWidget *buildHeader();
    void buildPages();
    QWidget *buildEntryGroup(int page);
    QTableView *buildGrid(const QString &name, int page);
    QWidget *buildReceptionStrip();
    void buildBottomRow(QWidget *area);
    void updateStrip();
    void syncGrids(int row);
    void setWriteButtonsEnabled(bool on);
    void setFirstTabState();
    void updateStatusDate();
    void moveListTo(const QString &idText);
    void showYear(const QString &year);
    void writeCurrentCase(const QPoint &at,
                          const std::function<LedgerWrites::Outcome(
                              const QString &idText, const LedgerStatements::BoxTexts &boxes,
                              const LedgerWrites::LoadedCase &loaded)> &write);
    void showOutcome(const LedgerWrites::Outcome &outcome, const QPoint &at);
    // The list's current case as the entry boxes were loaded from it: the values of the last
    // load, or of the current row when the boxes hold another case's.
    LedgerWrites::LoadedCase loadedCase() const;
    // After a write refused because another clerk changed the case: offers to load the case
    // as it now is; the boxes keep the clerk's input unless the clerk says yes.
    void offerReload(qint64 id, std::optional<QPoint> at);

    LedgerFile &m_file;
    Database &m_db;
    Query &m_temp;
    LedgerDataset &m_list;
    bool m_startedUp = false;
    std::optional<LedgerWrites::LoadedCase> m_loaded; // the case the boxes were loaded with

    QTabBar *m_tabs = nullptr;
    QComboBox *m_yearBox = nullptr;
    QLabel *m_label21 = nullptr;
    QLabel *m_label26 = nullptr;
    QLabel *m_label33 = nullptr;
    QLabel *m_label30 = nullptr;
    QLabel *m_label25 = nullptr;
    QProgressBar *m_progress = nullptr;
    RadioGroup *m_monthGroup = nullptr;
    RadioGroup *m_bandGroup = nullptr;
    QTabWidget *m_pages = nullptr;
    QList<QGroupBox *> m_listGroups;
    QList<QTableView *> m_grids;
    QList<QLineEdit *> m_strip;
    QHash<Box, QLineEdit *> m_boxes;
    QList<QToolButton *> m_writeButtons;
    QWidget *m_deletePanel = nullptr;
    QWidget *m_pasteBox = nullptr;
    QComboBox *m_sealList = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    QLabel *m_statusLeft = nullptr;
    QLabel *m_statusDate = nullptr;
    QLabel *m_statusLedger = nullptr;
    QLabel *m_statusRight = nullptr;
    QLineEdit *m_searchBox = nullptr;
    bool m_syncing = false;
    QTimer *m_watch = nullptr;
    QVariant m_dataVersion;       // the file's change counter as last read
    int m_session = 0;            // the session of the connection the list was read in
    bool m_othersChanged = false; // another clerk's change not yet shown
    std::function<void()> m_constructionClassReset;
};
