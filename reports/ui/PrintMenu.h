#pragma once

#include <QWidget>
#include <functional>

class LedgerFile;
class LedgerWindow;
class QSpinBox;
class QTabWidget;
class QToolButton;
class RadioGroup;
class ReportPages;
class TDat;
struct RunContext;

// The print menu (Form4, "印刷メニュー"): four tabs of forms and registers, and a fifth of the
// contractor record and the ranking of works with the years they cover, each tab with its
// radio group "様式一覧", a run button and a close button. Always on top and not modal;
// created once, then only shown and hidden, so it keeps its tab and items. It opens from
// the main window's tool button "台帳集計・印刷..." at the window's left + 300, top + 85.
class PrintMenu : public QWidget {
    Q_OBJECT
public:
    PrintMenu(LedgerWindow &ledger, LedgerFile &file, ReportPages &pages,
              QWidget *parent = nullptr);

    // Places the menu beside the main window's tool bar and shows it.
    void openFromLedger();

    // The buttons' handlers: run the selected item of tab 1, 2 or 3; print a register of
    // tab 4; hide the menu (one handler for all four "閉じる" buttons).
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton6Click();
    void SpeedButton8Click();
    void SpeedButton2Click();
    // Tab 5: prints the contractor record over the years chosen, or the ranking of the works
    // of the last of them.
    void SpeedButton9Click();

    // Tab 5's years, from and to; set to the list's fiscal year and the two before whenever
    // the menu opens.
    QSpinBox *fromYear() const { return m_fromYear; }
    QSpinBox *toYear() const { return m_toYear; }

private:
    QWidget *buildTab(int tab, const QString &runName, const QString &runCaption,
                      void (PrintMenu::*run)(), const QString &closeName);
    // The click sequence of the run buttons: hide, repaint the main window, one TDat for
    // the click, the runs of the selected item (after its message or question), the menu
    // shown again. A failed run shows the engine's message.
    void runSelected(int tab);
    // The years of tab 5, under its list of items.
    void addYearChoice(QWidget *tab);
    // The message or question an item asks before its runs; false when the answer is No.
    bool confirm(int tab, int item);

    LedgerWindow &m_ledger;
    LedgerFile &m_file;
    ReportPages &m_pages;
    QTabWidget *m_tabs = nullptr;
    RadioGroup *m_groups[5] = {};
    QSpinBox *m_fromYear = nullptr;
    QSpinBox *m_toYear = nullptr;
};
