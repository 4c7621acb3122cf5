#pragma once

#include "Sql.h"

#include "EntryBoxes.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace Picker {
Q_NAMESPACE
// The picker's own text boxes (not the ledger window's boxes of the same names).
enum class Box { Edit1, Edit2, Edit3, Edit4 };
Q_ENUM_NS(Box)
} // namespace Picker

class LedgerFile;
class LedgerWindow;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QVBoxLayout;
class RadioGroup;

// The choice picker (Form3, "入力欄"): one page per kind of LedgerWindow box with fixed or
// remembered choices. Whatever is chosen or typed there is written straight into that
// page's box of the LedgerWindow. Created once, hidden; the field openers show one page.
// Its boxes, lists and selections keep their contents between openings.
class ChoicePicker : public QWidget {
    Q_OBJECT
public:
    ChoicePicker(LedgerWindow &ledger, LedgerFile &file, QWidget *parent = nullptr);

    // Shows the tab of `sheet` ("TabSheet1" … "TabSheet13") alone and makes it current.
    void ShowPickerPage(const QString &sheet);
    QString currentPage() const; // the sheet name of the visible page

    // The section and supervisor lists of the selected inspector, read from the whole
    // ledger through ADOQuery_Ka; empty on the "全検査員" tab.
    void LoadSectionList();
    void LoadSupervisorList();
    void LoadAllSections();
    static Sql sectionListStatement(const QString &inspector);
    static Sql supervisorListStatement(const QString &inspector);
    static Sql allSectionsStatement();

    // The picker's own boxes.
    QLineEdit *box(Picker::Box box) const;
    QComboBox *sealList() const { return m_seals; }               // ComboBox4, filled at start-up
    QListWidget *sectionList() const { return m_sections; }       // ListBox1
    QListWidget *supervisorList() const { return m_supervisors; } // ListBox2

private:
    QWidget *addPage(const QString &sheet, const QString &caption);
    void buildTimePage();
    void buildTextPage(const QString &sheet, Picker::Box own, Box field);
    void buildRadioPage(const QString &sheet, const QString &caption, const QString &groupName,
                        const QStringList &items, int columns, Box field,
                        const QString &note = QString());
    void buildComboPage(const QString &sheet, QComboBox *combo, Box field);
    void buildListPage(const QString &sheet, const QString &groupCaption, Picker::Box own,
                       QListWidget *list, Box field, bool withAll);
    void addBoxButtons(QVBoxLayout *buttons, QWidget *page, const QString &sheet, QLineEdit *edit,
                       Box field);
    void fillList(QListWidget *list, const Sql &statement, const QString &column);
    void write(Box field, const QString &text);
    QString timeText() const;

    QPointer<LedgerWindow> m_ledger;
    LedgerFile &m_file;
    QTabWidget *m_pages = nullptr;
    QHash<Picker::Box, QLineEdit *> m_boxes;
    QComboBox *m_hours = nullptr;
    QComboBox *m_minutes = nullptr;
    QComboBox *m_industries = nullptr;
    QComboBox *m_seals = nullptr;
    QListWidget *m_sections = nullptr;
    QListWidget *m_supervisors = nullptr;
};
