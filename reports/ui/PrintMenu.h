#pragma once

#include <QWidget>
#include <functional>

class LedgerFile;
class LedgerWindow;
class QTabWidget;
class QToolButton;
class RadioGroup;
class ReportPages;
class TDat;
struct RunContext;

// The print menu (Form4, "印刷メニュー"): four tabs of forms and registers, each with its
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

private:
    QWidget *buildTab(int tab, const QString &runName, const QString &runCaption,
                      void (PrintMenu::*run)(), const QString &closeName);
    // The click sequence of the run buttons: hide, repaint the main window, one TDat for
    // the click, the runs of the selected item (after its message or question), the menu
    // shown again. A failed run shows the engine's message.
    void runSelected(int tab);
    // The message or question an item asks before its runs; false when the answer is No.
    bool confirm(int tab, int item);

    LedgerWindow &m_ledger;
    LedgerFile &m_file;
    ReportPages &m_pages;
    QTabWidget *m_tabs = nullptr;
    RadioGroup *m_groups[4] = {};
};
