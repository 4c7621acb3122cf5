// The three entry pages: their boxes, loading the selected case and clearing.
#include "LedgerWindow.h"
#include "TextFit.h"
#include "WindowColours.h"

#include "EngineError.h"
#include "EntryBoxes.h"
#include "Formats.h"
#include "Prompter.h"
#include "SharedState.h"
#include "SqlText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Pixels: a box's caption line, the heading over boxes that belong together (boxes without
// one leave its height free so that all boxes of a row line up), the gap between boxes, and
// the entry buttons.
constexpr int CaptionHeight = 18;
constexpr int GroupHeadingHeight = 16;
constexpr int BoxGap = 3;
constexpr QSize EntryButtonSize(56, 30);

// A box with a caption button name gets a flat navy tool button named after it, with the caption
// hint as its tooltip; any other box gets a plain label named after the box plus "Caption". Both
// kinds get the same fixed height, so captions sit on one line across a row.
QWidget *captionWidget(const EntryBox &b, QWidget *parent) {
    QWidget *w;
    if (!b.captionButton.isEmpty()) {
        auto *button = new QToolButton(parent);
        button->setObjectName(b.captionButton);
        button->setText(b.caption);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        if (!b.captionHint.isEmpty())
            button->setToolTip(b.captionHint);
        button->setStyleSheet(QStringLiteral("QToolButton { color: %1; padding: 0px; }")
                                  .arg(WindowColours::Navy.name()));
        w = button;
    } else {
        auto *label = new QLabel(b.caption, parent);
        label->setObjectName(b.name() + QStringLiteral("Caption"));
        w = label;
    }
    w->setFixedHeight(CaptionHeight);
    return w;
}

// Puts the caption, centred, directly over its edit with no spacing. The layout is returned
// unparented, and the caller must add it to a layout that lives in the group.
QVBoxLayout *boxStack(const EntryBox &b, QLineEdit *edit, QWidget *parent) {
    auto *stack = new QVBoxLayout;
    stack->setSpacing(0);
    stack->addWidget(captionWidget(b, parent), 0, Qt::AlignHCenter);
    stack->addWidget(edit);
    return stack;
}
} // namespace

// The page must be 1, 2 or 3, because groupNames is indexed by page minus one. The method first
// creates every box of the page. It then lays out the visible ones in two rows ordered by slot,
// and finally adds the page's write buttons on the right.
QWidget *LedgerWindow::buildEntryGroup(int page) {
    static const char *const groupNames[] = {"GroupBox1", "GroupBox5", "GroupBox7"};
    auto *group = new QGroupBox(
        QStringLiteral("入力欄　（修正する場合は、一覧表の該当工事をクリック）"), this);
    group->setObjectName(QString::fromLatin1(groupNames[page - 1]));
    auto *outer = new QHBoxLayout(group);
    outer->setContentsMargins(4, 2, 4, 2);
    auto *rows = new QVBoxLayout;
    rows->setSpacing(2);
    outer->addLayout(rows, 1);

    QList<const EntryBox *> pageBoxes;
    // Hidden boxes are still created and entered in m_boxes, so box(), LoadCase and ClearEntry
    // reach them. They are only left out of the layout.
    for (const EntryBox &b : entryBoxes()) {
        if (b.page != page)
            continue;
        auto *edit = new QLineEdit(group);
        // A text of any length read from the file goes back whole.
        edit->setMaxLength(NoLengthLimit);
        edit->setObjectName(b.name());
        edit->setText(b.initial);
        if (!b.hint.isEmpty())
            edit->setToolTip(b.hint);
        if (b.is(EntryBox::RightAligned))
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (b.is(EntryBox::Grey)) {
            edit->setReadOnly(true);
            edit->setStyleSheet(QStringLiteral("QLineEdit { background: %1; }")
                                    .arg(WindowColours::DisplayOnly.name()));
        }
        edit->setFixedWidth(b.width);
        // If two table entries name the same Box, insert replaces the earlier edit, and only the
        // later one is found by box().
        m_boxes.insert(b.box, edit);
        if (b.is(EntryBox::Hidden))
            edit->hide();
        else
            pageBoxes << &b;
    }
    // Sorts by row, then by slot. The sort is stable, so entries equal on both keep their table
    // order.
    std::stable_sort(pageBoxes.begin(), pageBoxes.end(), [](const EntryBox *a, const EntryBox *b) {
        return a->row != b->row ? a->row < b->row : a->slot < b->slot;
    });

    // Only rows 0 and 1 are laid out. A visible box with any other row value is created but placed
    // in no layout.
    for (int r = 0; r <= 1; ++r) {
        auto *line = new QHBoxLayout;
        line->setSpacing(BoxGap);
        for (qsizetype i = 0; i < pageBoxes.size(); ++i) {
            const EntryBox &b = *pageBoxes.at(i);
            if (b.row != r)
                continue;
            // An ungrouped box gets empty space the height of a heading, so its caption lines up
            // with the captions under headings.
            if (b.group.isEmpty()) {
                auto *col = new QVBoxLayout;
                col->setSpacing(0);
                col->addSpacing(GroupHeadingHeight);
                col->addLayout(boxStack(b, m_boxes.value(b.box), group));
                line->addLayout(col);
                continue;
            }
            // Boxes under one heading ("当初工期", "評定点" …) stand side by side below it.
            auto *col = new QVBoxLayout;
            col->setSpacing(0);
            auto *heading = new QLabel(b.group, group);
            heading->setAlignment(Qt::AlignCenter);
            heading->setFixedHeight(GroupHeadingHeight);
            heading->setStyleSheet(QStringLiteral("QLabel { border-bottom: 1px solid gray; }"));
            col->addWidget(heading);
            auto *pair = new QHBoxLayout;
            pair->setSpacing(BoxGap);
            // Takes every following box with the same row and group into one heading. Because the
            // list is sorted by slot, a group's boxes must have adjacent slots. A group split by
            // another box gets two headings. With slots 3 and 4 under "当初工期", j ends at 5, and i =
            // j - 1 lets the loop's ++i resume at slot 5.
            qsizetype j = i;
            while (j < pageBoxes.size() && pageBoxes.at(j)->row == r &&
                   pageBoxes.at(j)->group == b.group) {
                pair->addLayout(
                    boxStack(*pageBoxes.at(j), m_boxes.value(pageBoxes.at(j)->box), group));
                ++j;
            }
            col->addLayout(pair);
            line->addLayout(col);
            i = j - 1;
        }
        line->addStretch(1);
        rows->addLayout(line);
    }

    // The page's write buttons, disabled until an inspector's tab is selected.
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    // The handler is a member of this window, called through runAction when the button is clicked.
    // Buttons of all three pages collect in m_writeButtons.
    auto addButton = [&](const char *name, const char16_t *caption, const char16_t *hint,
                         void (LedgerWindow::*handler)()) {
        auto *b = new QToolButton(group);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf16(caption));
        if (hint)
            b->setToolTip(QString::fromUtf16(hint));
        b->setFixedSize(EntryButtonSize);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        connect(b, &QToolButton::clicked, this,
                [this, handler] { runAction(this, [&] { (this->*handler)(); }); });
        buttons->addWidget(b);
        m_writeButtons << b;
    };
    // Page 1 gets 修正 above 登録. Page 2 gets the result overwrite, and any other page gets the
    // dispatch overwrite.
    if (page == 1) {
        addButton("SpeedButton9", u"修正", u"上書き修正", &LedgerWindow::modifyClicked);
        addButton("SpeedButton12", u"登録", u"新規登録", &LedgerWindow::registerClicked);
    } else if (page == 2) {
        addButton("SpeedButton8", u"上書", nullptr, &LedgerWindow::resultClicked);
    } else {
        addButton("SpeedButton11", u"上書", nullptr, &LedgerWindow::dispatchClicked);
    }
    buttons->addStretch(1);
    outer->addLayout(buttons);
    return group;
}

// For a Box that was never built, QHash::value returns null, so boxText and setBoxText need the
// box to exist.
QLineEdit *LedgerWindow::box(Box b) const {
    // Every box of the table is made with the window.
    return m_boxes.value(b);
}

QString LedgerWindow::boxText(Box b) const {
    return box(b)->text();
}

void LedgerWindow::setBoxText(Box b, const QString &text) {
    QLineEdit *e = box(b);
    e->setText(text);
    // Moving the cursor to 0 shows a text longer than the box from its start instead of its end.
    e->setCursorPosition(0);
}

// Any text but "1", including an empty label, reads as false.
bool LedgerWindow::recomputesTotal() const {
    return m_label30->text() == QStringLiteral("1");
}

void LedgerWindow::setRecomputesTotal(bool on) {
    m_label30->setText(on ? QStringLiteral("1") : QStringLiteral("0"));
}

namespace {
// The amount in yen of the hidden box, shown in units of 10,000 yen.
QString manYenOf(const QString &yenText) {
    // Empty or non-numeric text makes parseFloat return nothing. The thrown EngineError quotes the
    // text and stops LoadCase. Boxes loaded before this one keep their new text, and m_loaded is
    // not updated.
    const auto yen = Formats::parseFloat(yenText);
    if (!yen)
        throw EngineError(QStringLiteral("'") + yenText +
                          QStringLiteral("' は有効な浮動小数点数ではありません"));
    return Formats::amountInManYen(*yen);
}
} // namespace

// Does nothing on an empty list or with no current row. Page 1 is loaded first, then the year and
// the inspector label, then pages 2 and 3. AmountManYen and ChangedStart read another box's
// current text. That box must therefore come earlier in entryBoxes() or on an earlier page, or the
// previous case's value is used.
void LedgerWindow::LoadCase() {
    if (m_list.recordCount() <= 0 || m_list.currentRow() < 0)
        return;
    auto loadPage = [this](int page) {
        for (const EntryBox &b : entryBoxes()) {
            if (b.page != page)
                continue;
            switch (b.load) {
            case EntryBox::Load::Column:
                setBoxText(b.box, m_list.fieldText(b.column));
                break;
            case EntryBox::Load::AmountManYen:
                setBoxText(b.box, manYenOf(boxText(writingBox(QStringLiteral("請負金額")))));
                break;
            // When the 変更工期 box is blank after trimming, this box is emptied. Otherwise it shows
            // the list's 工期自 column.
            case EntryBox::Load::ChangedStart:
                setBoxText(
                    b.box,
                    SqlText::trimBlanks(boxText(writingBox(QStringLiteral("変更工期")))).isEmpty()
                        ? QString()
                        : m_list.fieldText(QStringLiteral("工期自")));
                break;
            case EntryBox::Load::Nothing:
                break;
            }
        }
    };
    loadPage(1);
    showYear(m_list.fieldText(QStringLiteral("年度")));
    m_label33->setText(QStringLiteral("担当は[ ") + m_list.fieldText(QStringLiteral("検査員")) +
                       QStringLiteral(" 検査員 ]です"));
    // The inspector line shows only while the first tab (index 0) is selected.
    m_label33->setVisible(tabIndex() == 0);
    loadPage(2);
    loadPage(3);
    // Recorded only after all three pages have loaded. The ID and the whole current row become the
    // case the writes compare against. A non-numeric ID gives 0 from toLongLong.
    m_loaded = LedgerWrites::LoadedCase{m_list.fieldText(QStringLiteral("ID")).toLongLong(),
                                        m_list.rowValues(m_list.currentRow())};
}

// Resets every box, hidden ones included, to its initial text unless it is flagged NotCleared.
// m_loaded is left as it was.
void LedgerWindow::ClearEntry() {
    for (const EntryBox &b : entryBoxes()) {
        if (!b.is(EntryBox::NotCleared))
            setBoxText(b.box, b.initial);
    }
}
