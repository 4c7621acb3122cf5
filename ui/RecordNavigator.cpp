/*
 * Builds a row of fixed-size tool buttons for moving through records, one for each flag set in
 * `buttons`. Each button forwards its click to its own signal. Slot i of m_buttons belongs to the
 * flag 1<<i, which is also the order of the definition table. button() uses this to find a button
 * by its flag, and gives null for a button that was not made.
 */
#include "RecordNavigator.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <iterator>

namespace {
// Pixels: each of the navigator's buttons.
constexpr QSize NavigatorButtonSize(30, 24);
} // namespace

RecordNavigator::RecordNavigator(const QString &objectName, int buttons, QWidget *parent)
    : QWidget(parent) {
    setObjectName(objectName);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    struct Def {
        Button which;
        const char16_t *text;
        const char16_t *hint;
        void (RecordNavigator::*signal)();
    };
    // Entry i must carry the flag 1<<i, because button() maps flags to slots by that rule.
    const Def defs[] = {
        {First, u"|◀", u"先頭のレコード", &RecordNavigator::firstClicked},
        {Prior, u"◀", u"前のレコード", &RecordNavigator::priorClicked},
        {Next, u"▶", u"次のレコード", &RecordNavigator::nextClicked},
        {Last, u"▶|", u"最後のレコード", &RecordNavigator::lastClicked},
        {Delete, u"－", u"レコードの削除", &RecordNavigator::deleteClicked},
    };
    for (int i = 0; i < int(std::size(defs)); ++i) {
        // A button left out keeps a null slot. Object names use the table index, so a navigator
        // without Prior still names its Next button "_2".
        if (!(buttons & defs[i].which))
            continue;
        auto *b = new QToolButton(this);
        b->setObjectName(objectName + QStringLiteral("_") + QString::number(i));
        b->setText(QString::fromUtf16(defs[i].text));
        b->setToolTip(QString::fromUtf16(defs[i].hint));
        b->setFixedSize(NavigatorButtonSize);
        row->addWidget(b);
        m_buttons[i] = b;
        // The pointer-to-member signal is connected directly, and the bool argument of clicked is
        // dropped.
        connect(b, &QToolButton::clicked, this, defs[i].signal);
    }
}

QToolButton *RecordNavigator::button(Button which) const {
    for (int i = 0; i < int(std::size(m_buttons)); ++i) {
        // A value that is not exactly one flag, such as First|Next, matches no slot and gives
        // null.
        if ((1 << i) == which)
            return m_buttons[i];
    }
    return nullptr;
}
