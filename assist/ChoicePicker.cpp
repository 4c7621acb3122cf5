/*
 * Builds a tabbed window of thirteen pages. Each page edits one box of the LedgerWindow through
 * radio groups, combo boxes, lists or a text box, and every choice goes into that box through
 * write. The constructor first adds all pages in display order; then each build function finds its
 * page by object name and lays out its controls and buttons. Field openers call ShowPickerPage to
 * show one page alone. For the section and supervisor pages they also call a Load function, which
 * refills the list from the ledger file's shared query for the inspector of the ledger's current
 * tab. Controls keep their state while the window is hidden.
 */
#include "ChoicePicker.h"
#include "TextFit.h"
#include "WindowColours.h"

#include "LedgerFile.h"
#include "LedgerWindow.h"
#include "Prompter.h"
#include "RadioGroup.h"
#include "SqlText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaEnum>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Pixels: the window, which its one panel fills, and the buttons of its pages.
constexpr QSize PickerSize(298, 165);
// Every page button has this fixed size, so the button column keeps one width on all pages.
constexpr QSize PageButtonSize(58, 24);

// A list drawn in two columns of plain lines, filled top to bottom, then the next column.
class TwoColumnList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // Recomputes the grid on each resize: each cell is half the viewport width, never below 20
    // pixels, and 14 pixels high. With top-to-bottom flow and wrapping, this gives two columns
    // filled top first. For example, a 260-pixel viewport gives cells of 130 by 14.
    void resizeEvent(QResizeEvent *event) override {
        QListWidget::resizeEvent(event);
        setGridSize(QSize(std::max(20, viewport()->width() / 2), 14));
    }
};

// Each choice box is editable, so a value not in the list can be typed. shown sets how many rows
// the open list displays.
QComboBox *choiceBox(const QString &name, const QStringList &items, int shown, QWidget *parent) {
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // Typed text is written as typed: no completion, and Enter adds nothing to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems(items);
    combo->setMaxVisibleItems(shown);
    return combo;
}

// The hours 7 to 24, eighteen items, all visible at once because the box shows 18 rows.
QStringList hours() {
    QStringList h;
    for (int i = 7; i <= 24; ++i)
        h << QString::number(i);
    return h;
}

// The group headings are list items like the rest, and index 1 is the first real industry. All 28
// items fit in the 33 rows the box shows.
const QStringList industries = {
    u"■===土木===■"_s, u"土木一式工事"_s, u"ほ装工事"_s, u"安全施設工事"_s,     u"造園工事"_s,
    u"さく井工事"_s,   u"橋梁補修工事"_s, u"塗装工事"_s, u"とび土工"_s,         u"水道施設工事"_s,
    u"■===建築===■"_s, u"建築一式工事"_s, u"建築工事"_s, u"解体工事"_s,         u"内装仕上工事"_s,
    u"建具工事"_s,     u"防水工事"_s,     u"杭打工事"_s, u"とび土工"_s,         u"■===設備===■"_s,
    u"電気工事"_s,     u"電気通信工事"_s, u"浚渫工事"_s, u"機械器具設置工事"_s, u"管工事"_s,
    u"鋼構造物工事"_s, u"清掃施設工事"_s, u"その他"_s,
};

// The pages in their order in the page control; each writes one box of the LedgerWindow.
struct PageDef {
    const char *sheet;
    const char16_t *caption;
};
// Tabs appear in this order, not in sheet-number order, so TabSheet5 (time) comes first. The build
// functions look pages up by these names, so the order of their calls does not matter.
const PageDef pageOrder[] = {
    {"TabSheet5", u"時間"},     {"TabSheet4", u"工事名"},    {"TabSheet1", u"契約区分"},
    {"TabSheet2", u"検査区分"}, {"TabSheet6", u"業種名称"},  {"TabSheet3", u"工事区分"},
    {"TabSheet8", u"担当部署"}, {"TabSheet7", u"監督員"},    {"TabSheet9", u"備　考"},
    {"TabSheet10", u"業者名"},  {"TabSheet11", u"点検結果"}, {"TabSheet12", u"公印の種類"},
    {"TabSheet13", u"財務"},
};

// The button is created on the page; the caller places it in the page's button column.
QPushButton *pageButton(const QString &name, const QString &caption, QWidget *parent) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFixedSize(PageButtonSize);
    b->setAutoDefault(false);
    return b;
}

} // namespace

ChoicePicker::ChoicePicker(LedgerWindow &ledger, LedgerFile &file, QWidget *parent)
    : QWidget(parent)
    , m_ledger(&ledger)
    , m_file(file) {
    setObjectName(u"Form3"_s);
    setWindowTitle(u"入力欄"_s);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setFixedSize(PickerSize);
    WindowColours::fillGround(this, WindowColours::Navy);
    QFont f = font();
    f.setPointSize(9);
    // The 9-point font is set before any child is made, so every page's controls inherit it.
    setFont(f);

    auto *panel = new QWidget(this);
    panel->setObjectName(u"Panel1"_s);
    // The panel is given the whole window rectangle, so the tab widget in its layout fills the
    // window apart from the 2-pixel margins.
    panel->setGeometry(QRect(QPoint(0, 0), PickerSize));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    m_pages = new QTabWidget(panel);
    m_pages->setObjectName(u"PageControl1"_s);
    panelLayout->addWidget(m_pages);
    // All pages must exist before the build calls below. Each build call finds its page with
    // pageNamed, which returns null for a page not yet added.
    for (const PageDef &p : pageOrder)
        addPage(QString::fromLatin1(p.sheet), QString::fromUtf16(p.caption));

    buildTimePage();
    // TabSheet4 holds a free text box, the picker's Edit1, which transfers into the ledger's
    // Edit6.
    buildTextPage(u"TabSheet4"_s, Picker::Box::Edit1, Box::Edit6);
    // Arguments are: the tab, the group caption, the group object name, the items, the column
    // count, the ledger box written, and an optional note shown in blue below the group.
    buildRadioPage(u"TabSheet1"_s, u"契約区分"_s, u"RadioGroup1"_s, {u"契約依頼"_s, u"各課執行"_s},
                   1, Box::Edit20, u"（各課執行は、設計協議）"_s);
    buildRadioPage(
        u"TabSheet2"_s, u"検査区分"_s, u"RadioGroup2"_s,
        {u"完成検査"_s, u"出来高検査"_s, u"中間検査"_s, u"部分完成検査"_s, u"清算出来高検査"_s}, 1,
        Box::Edit18);
    // Created with the window as parent; buildComboPage then moves it onto its page.
    m_industries = choiceBox(u"ComboBox3"_s, industries, 33, this);
    m_industries->setCurrentIndex(1); // 土木一式工事
    buildComboPage(u"TabSheet6"_s, m_industries, Box::Edit7);
    buildRadioPage(u"TabSheet3"_s, u"工事区分"_s, u"RadioGroup3"_s,
                   {u"土木"_s, u"舗装"_s, u"造園"_s, u"建築"_s, u"電気設備"_s, u"機械設備"_s}, 2,
                   Box::Edit19);
    m_sections = new QListWidget(this);
    m_sections->setObjectName(u"ListBox1"_s);
    buildListPage(u"TabSheet8"_s, u"担当部署（局　部　課）"_s, Picker::Box::Edit3, m_sections,
                  Box::Edit12, true);
    m_supervisors = new TwoColumnList(this);
    m_supervisors->setObjectName(u"ListBox2"_s);
    m_supervisors->setFlow(QListView::TopToBottom);
    m_supervisors->setWrapping(true);
    m_supervisors->setResizeMode(QListView::Adjust);
    m_supervisors->setUniformItemSizes(true);
    m_supervisors->setSortingEnabled(true);
    buildListPage(u"TabSheet7"_s, u"氏名"_s, Picker::Box::Edit2, m_supervisors, Box::Edit13, false);
    buildRadioPage(u"TabSheet9"_s, u"備　考"_s, u"RadioGroup4"_s,
                   {u"＊＊＊"_s, u"繰越"_s, u"繰越出来高"_s, u"繰越清算"_s, u"設計協議"_s,
                    u"中間出来高"_s, u"部分完成"_s, u"清算出来高"_s},
                   2, Box::Edit38);
    buildTextPage(u"TabSheet10"_s, Picker::Box::Edit4, Box::Edit36);
    buildRadioPage(u"TabSheet11"_s, u"点検結果"_s, u"RadioGroup5"_s,
                   {u"特になし"_s, u"指示書指示"_s, u"指示書指導"_s, u"口頭指示"_s, u"口頭指導"_s},
                   2, Box::Edit27);
    // Starts empty. sealList exposes it so that it can be filled from outside.
    m_seals = choiceBox(u"ComboBox4"_s, {}, 8, this);
    buildComboPage(u"TabSheet12"_s, m_seals, Box::Edit92);
    buildRadioPage(u"TabSheet13"_s, u"財務"_s, u"RadioGroup6"_s, {u"×"_s, u"○"_s}, 1, Box::Edit34);

    // Rows are 14 pixels high, matching the TwoColumnList grid, and only one line can be selected
    // at a time, so a selection always names a single text.
    for (QListWidget *list : {m_sections, m_supervisors}) {
        list->setStyleSheet(u"QListWidget::item { height: 14px; padding: 0px; }"_s);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    }
}

// The page is parented to the tab widget and named after its sheet; that name is the only key
// later code uses to find it.
QWidget *ChoicePicker::addPage(const QString &sheet, const QString &caption) {
    auto *page = new QWidget(m_pages);
    page->setObjectName(sheet);
    m_pages->addTab(page, caption);
    return page;
}

namespace {
// Returns null when no page has that name. The build functions rely on addPage having created
// every sheet first.
QWidget *pageNamed(QTabWidget *pages, const QString &sheet) {
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->widget(i)->objectName() == sheet)
            return pages->widget(i);
    }
    return nullptr;
}

// A page: its choice controls on the left, its buttons in a column on the right.
QVBoxLayout *pageLayout(QWidget *page, QVBoxLayout **buttons) {
    // Gives the page a row with two parts. The content column is returned and takes all extra
    // width (stretch 1); the button column is handed back through buttons and keeps only its
    // buttons' width.
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    auto *content = new QVBoxLayout;
    row->addLayout(content, 1);
    *buttons = new QVBoxLayout;
    (*buttons)->setSpacing(3);
    row->addLayout(*buttons);
    return content;
}
} // namespace

void ChoicePicker::buildTimePage() {
    QWidget *page = pageNamed(m_pages, u"TabSheet5"_s);
    QVBoxLayout *buttons = nullptr;
    QVBoxLayout *content = pageLayout(page, &buttons);
    m_hours = choiceBox(u"ComboBox1"_s, hours(), 18, page);
    m_hours->setCurrentIndex(3); // 10
    m_minutes =
        choiceBox(u"ComboBox2"_s, {u"00"_s, u"10"_s, u"20"_s, u"30"_s, u"40"_s, u"50"_s}, 6, page);
    m_minutes->setCurrentIndex(0);
    auto *line = new QHBoxLayout;
    line->addWidget(m_hours);
    line->addWidget(new QLabel(u"時"_s, page));
    line->addWidget(new QLabel(u"："_s, page));
    line->addWidget(m_minutes);
    line->addWidget(new QLabel(u"分"_s, page));
    line->addStretch(1);
    content->addStretch(1);
    content->addLayout(line);
    content->addStretch(2);

    // Choosing either the hour or the minute writes the combined time at once; for example, hour
    // 13 with minute 30 gives "13:30". activated fires only on a user choice, so the
    // setCurrentIndex calls above write nothing.
    auto choose = [this] { runAction(this, [this] { write(Box::Edit3, timeText()); }); };
    connect(m_hours, &QComboBox::activated, this, choose);
    connect(m_minutes, &QComboBox::activated, this, choose);

    QPushButton *transfer = pageButton(u"TabSheet5Transfer"_s, u"転記"_s, page);
    QPushButton *cls = pageButton(u"TabSheet5Cls"_s, u"CLS"_s, page);
    QPushButton *close = pageButton(u"TabSheet5Close"_s, u"閉じる"_s, page);
    connect(transfer, &QPushButton::clicked, this, [this] {
        runAction(this, [this] {
            write(Box::Edit3, timeText());
            hide();
        });
    });
    // The hour and minute keep their texts, so that choosing a minute alone later writes
    // the old hour with it.
    connect(cls, &QPushButton::clicked, this,
            [this] { runAction(this, [this] { write(Box::Edit3, QString()); }); });
    // Closing only hides, so the chosen hour and minute remain for the next opening.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    buttons->addWidget(transfer);
    buttons->addWidget(cls);
    buttons->addStretch(1);
    buttons->addWidget(close);
}

// Joins the two boxes' current texts with a colon. Either text may have been typed rather than
// chosen, and neither is checked.
QString ChoicePicker::timeText() const {
    return m_hours->currentText() + u":"_s + m_minutes->currentText();
}

// "転記" writes the page's box into the field and hides the window; "CLS" empties both.
void ChoicePicker::addBoxButtons(QVBoxLayout *buttons, QWidget *page, const QString &sheet,
                                 QLineEdit *edit, Box field) {
    // Object names are the sheet name plus Transfer or Cls, for example "TabSheet4Transfer", so
    // each page's buttons keep distinct names.
    QPushButton *transfer = pageButton(sheet + u"Transfer"_s, u"転記"_s, page);
    QPushButton *cls = pageButton(sheet + u"Cls"_s, u"CLS"_s, page);
    connect(transfer, &QPushButton::clicked, this, [this, edit, field] {
        runAction(this, [&] {
            write(field, edit->text());
            hide();
        });
    });
    connect(cls, &QPushButton::clicked, this, [this, edit, field] {
        runAction(this, [&] {
            write(field, QString());
            edit->clear();
        });
    });
    buttons->addWidget(transfer);
    buttons->addWidget(cls);
}

void ChoicePicker::buildTextPage(const QString &sheet, Picker::Box own, Box field) {
    QWidget *page = pageNamed(m_pages, sheet);
    QVBoxLayout *buttons = nullptr;
    QVBoxLayout *content = pageLayout(page, &buttons);
    auto *edit = new QLineEdit(page);
    edit->setMaxLength(NoLengthLimit);
    // The object name is the enum key of own; for example, Picker::Box::Edit1 gives "Edit1".
    edit->setObjectName(
        QString::fromLatin1(QMetaEnum::fromType<Picker::Box>().valueToKey(int(own))));
    // Registered so that box(own) can return it. box returns null for a key that was never
    // registered.
    m_boxes.insert(own, edit);
    content->addStretch(1);
    content->addWidget(edit);
    content->addStretch(2);

    addBoxButtons(buttons, page, sheet, edit, field);
    QPushButton *close = pageButton(sheet + u"Close"_s, u"閉じる"_s, page);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    buttons->addStretch(1);
    buttons->addWidget(close);
}

void ChoicePicker::buildRadioPage(const QString &sheet, const QString &caption,
                                  const QString &groupName, const QStringList &items, int columns,
                                  Box field, const QString &note) {
    QWidget *page = pageNamed(m_pages, sheet);
    QVBoxLayout *buttons = nullptr;
    QVBoxLayout *content = pageLayout(page, &buttons);
    auto *group = new RadioGroup(groupName, caption, items, columns, page);
    // Item 0 is selected before the itemChanged connection is made, so building the page writes
    // nothing into the ledger.
    group->setItemIndex(0);
    content->addWidget(group);
    if (!note.isEmpty()) {
        auto *label = new QLabel(note, page);
        label->setStyleSheet(u"QLabel { color: blue; }"_s);
        content->addWidget(label);
    }
    content->addStretch(1);
    // Only a change of the selection writes: the item already selected writes nothing.
    connect(group, &RadioGroup::itemChanged, this, [this, group, field](int index) {
        runAction(this, [&] { write(field, group->itemText(index)); });
    });
    QPushButton *close = pageButton(sheet + u"Close"_s, u"閉じる"_s, page);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    buttons->addStretch(1);
    buttons->addWidget(close);
}

void ChoicePicker::buildComboPage(const QString &sheet, QComboBox *combo, Box field) {
    QWidget *page = pageNamed(m_pages, sheet);
    QVBoxLayout *buttons = nullptr;
    QVBoxLayout *content = pageLayout(page, &buttons);
    // Moves the combo, which was built with the window as parent, onto its page before it enters
    // the page's layout.
    combo->setParent(page);
    content->addStretch(1);
    content->addWidget(combo);
    content->addStretch(2);
    // A choice from the list writes at once; "転記" writes the box's text, chosen or typed.
    connect(combo, &QComboBox::activated, this, [this, combo, field](int index) {
        runAction(this, [&] { write(field, combo->itemText(index)); });
    });
    QPushButton *transfer = pageButton(sheet + u"Transfer"_s, u"転記"_s, page);
    QPushButton *close = pageButton(sheet + u"Close"_s, u"閉じる"_s, page);
    connect(transfer, &QPushButton::clicked, this, [this, combo, field] {
        runAction(this, [&] {
            write(field, combo->currentText());
            hide();
        });
    });
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    buttons->addWidget(transfer);
    buttons->addStretch(1);
    buttons->addWidget(close);
}

void ChoicePicker::buildListPage(const QString &sheet, const QString &groupCaption, Picker::Box own,
                                 QListWidget *list, Box field, bool withAll) {
    QWidget *page = pageNamed(m_pages, sheet);
    QVBoxLayout *buttons = nullptr;
    QVBoxLayout *content = pageLayout(page, &buttons);
    auto *group = new QGroupBox(groupCaption, page);
    auto *inner = new QVBoxLayout(group);
    inner->setContentsMargins(3, 2, 3, 3);
    inner->setSpacing(2);
    auto *edit = new QLineEdit(group);
    edit->setMaxLength(NoLengthLimit);
    edit->setObjectName(
        QString::fromLatin1(QMetaEnum::fromType<Picker::Box>().valueToKey(int(own))));
    m_boxes.insert(own, edit);
    // The list, made by the constructor, moves into the group box, below the text box.
    list->setParent(group);
    inner->addWidget(edit);
    inner->addWidget(list, 1);
    content->addWidget(group);

    // A click on a line puts it into the box and into the LedgerWindow's field at once;
    // moving through the lines with the keys does the same.
    auto pick = [this, edit, field](QListWidgetItem *item) {
        if (!item)
            return;
        runAction(this, [&] {
            edit->setText(item->text());
            edit->setCursorPosition(0);
            write(field, item->text());
        });
    };
    connect(list, &QListWidget::itemClicked, this, pick);
    // Selection changes, including those made with the arrow keys, call pick with the first
    // selected line. The Load functions block this signal while they refill the list.
    connect(list, &QListWidget::itemSelectionChanged, this, [list, pick] {
        if (!list->selectedItems().isEmpty())
            pick(list->selectedItems().first());
    });

    addBoxButtons(buttons, page, sheet, edit, field);
    QPushButton *close = pageButton(sheet + u"Close"_s, u"閉じる"_s, page);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    // Only the section page gets 全, which lists every section in the ledger rather than only those
    // of the selected inspector.
    if (withAll) {
        QPushButton *all = pageButton(sheet + u"All"_s, u"全"_s, page);
        all->setToolTip(u"登録済みの全ての課名を表示"_s);
        connect(all, &QPushButton::clicked, this,
                [this] { runAction(this, [this] { LoadAllSections(); }); });
        buttons->addWidget(all);
    }
    buttons->addStretch(1);
    buttons->addWidget(close);
}

void ChoicePicker::ShowPickerPage(const QString &sheet) {
    // The thirteen tabs are set one after the other, TabSheet1 to TabSheet13.
    for (int n = 1; n <= 13; ++n) {
        const QString name = u"TabSheet"_s + QString::number(n);
        QWidget *page = pageNamed(m_pages, name);
        const int index = m_pages->indexOf(page);
        m_pages->setTabVisible(index, name == sheet);
    }
    // The requested page is made current after the loop. A name that matches no page leaves every
    // tab hidden.
    if (QWidget *page = pageNamed(m_pages, sheet))
        m_pages->setCurrentWidget(page);
}

// Returns the object name of the current tab, for example "TabSheet7". It is empty only when the
// tab widget has no pages.
QString ChoicePicker::currentPage() const {
    QWidget *page = m_pages->currentWidget();
    return page ? page->objectName() : QString();
}

QLineEdit *ChoicePicker::box(Picker::Box own) const {
    // The four boxes are made with the window.
    return m_boxes.value(own);
}

// Writes nothing once the ledger window has been destroyed, because m_ledger is a QPointer and is
// then null.
void ChoicePicker::write(Box field, const QString &text) {
    if (m_ledger)
        m_ledger->setBoxText(field, text);
}

// Lists the distinct sections of one inspector: GROUP BY keeps one row per section, and ORDER BY
// sorts them. The inspector enters through Sql::value rather than as statement text.
Sql ChoicePicker::sectionListStatement(const QString &inspector) {
    return Sql(u"SELECT {担当課} FROM {10工事検査台帳}") + Sql(u" WHERE ({検査員}=") +
           Sql::value(inspector) + Sql(u")") + Sql(u" GROUP BY {担当課} ORDER BY {担当課}");
}

// Same shape as sectionListStatement, applied to the supervisor column.
Sql ChoicePicker::supervisorListStatement(const QString &inspector) {
    return Sql(u"SELECT {監督員} FROM {10工事検査台帳}") + Sql(u" WHERE ({検査員}=") +
           Sql::value(inspector) + Sql(u")") + Sql(u" GROUP BY {監督員} ORDER BY {監督員}");
}

// Lists every distinct section in the whole ledger, with no inspector condition.
Sql ChoicePicker::allSectionsStatement() {
    return Sql(u"SELECT {担当課} FROM {10工事検査台帳}") +
           Sql(u" GROUP BY {担当課} ORDER BY {担当課}");
}

// Uses the ledger file's shared sections query. It is closed before opening, so no earlier
// statement remains open, and closed after reading, so it is left closed for its next use. Lines
// are appended in the order returned, but ListBox2 re-sorts its own lines because its sorting is
// enabled.
void ChoicePicker::fillList(QListWidget *list, const Sql &statement, const QString &column) {
    Query &q = m_file.sections();
    q.close();
    // Empty values first, as the embedded file sorts them.
    q.open(statement + q.database().dialect().ascending());
    for (q.first(); !q.eof(); q.next())
        list->addItem(q.text(column));
    q.close();
}

void ChoicePicker::LoadSectionList() {
    // The blocker stops clear and refill from emitting itemSelectionChanged, so refilling writes
    // nothing into the ledger.
    const QSignalBlocker quiet(m_sections);
    m_sections->clear();
    // A tab index of 0 or less leaves the list empty. Otherwise the tab's text is used as the
    // inspector's name in the statement.
    if (!m_ledger || m_ledger->tabIndex() <= 0)
        return;
    fillList(m_sections, sectionListStatement(m_ledger->tabText()), u"担当課"_s);
}

void ChoicePicker::LoadSupervisorList() {
    const QSignalBlocker quiet(m_supervisors);
    m_supervisors->clear();
    if (!m_ledger || m_ledger->tabIndex() <= 0)
        return;
    fillList(m_supervisors, supervisorListStatement(m_ledger->tabText()), u"監督員"_s);
}

// This list also stays empty on tab 0, even though its statement has no inspector condition.
void ChoicePicker::LoadAllSections() {
    const QSignalBlocker quiet(m_sections);
    m_sections->clear();
    if (!m_ledger || m_ledger->tabIndex() <= 0)
        return;
    fillList(m_sections, allSectionsStatement(), u"担当課"_s);
}
