/*
 * Sends every prompt of the program through one replaceable Prompter. The static helpers build a
 * Prompt of the chosen kind and pass it to current(). current() returns the installed prompter or,
 * when none is installed, a file-level MessageBoxPrompter. The message-box prompter turns the text
 * into rich text and maps each kind to an icon and a set of buttons. runAction and showFailure
 * catch std::exception from user actions and report it by the same path.
 */
#include "Prompter.h"

#include "EngineError.h"

#include <QApplication>
#include <QMessageBox>
#include <functional>

QString messageBoxText(const QString &text) {
    // A sentence may break anywhere, as Japanese does; a line that is no sentence (a folder,
    // a command to type) is kept whole, so that it can be read and typed as it stands.
    QStringList lines = QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')).split(u'\n');
    for (QString &line : lines) {
        const bool sentence = line.contains(u'。') || line.contains(u'、');
        // The sentence test runs before escaping. Escaping makes "<" and "&" in the text show as
        // themselves under RichText.
        line = line.toHtmlEscaped();
        // For example, a folder path is wrapped in <nobr>…</nobr>, while an empty line stays empty
        // and becomes a plain break.
        if (!sentence && !line.isEmpty())
            line = QStringLiteral("<nobr>") + line + QStringLiteral("</nobr>");
    }
    return lines.join(QStringLiteral("<br>"));
}

namespace {
MessageBoxPrompter messageBoxes;
// This pointer is not owned. When it is null, current() falls back to messageBoxes.
Prompter *installed = nullptr;
} // namespace

Prompter &Prompter::current() {
    return installed ? *installed : messageBoxes;
}

void Prompter::install(Prompter *prompter) {
    installed = prompter;
}

void Prompter::message(const QString &text, std::optional<QPoint> pos, QWidget *parent) {
    current().show({Prompt::Kind::Message, text, pos, parent});
}

bool Prompter::ask(const QString &text, std::optional<QPoint> pos, QWidget *parent) {
    return current().show({Prompt::Kind::Question, text, pos, parent});
}

bool Prompter::askWarning(const QString &text, std::optional<QPoint> pos, QWidget *parent) {
    return current().show({Prompt::Kind::Warning, text, pos, parent});
}

bool Prompter::okCancel(const QString &text, QWidget *parent) {
    // OkCancel and Error prompts take no position, so the box appears at Qt's default place.
    return current().show({Prompt::Kind::OkCancel, text, std::nullopt, parent});
}

void Prompter::yesOnly(const QString &text, std::optional<QPoint> pos, QWidget *parent) {
    current().show({Prompt::Kind::YesOnly, text, pos, parent});
}

void Prompter::error(const QString &text, QWidget *parent) {
    current().show({Prompt::Kind::Error, text, std::nullopt, parent});
}

bool MessageBoxPrompter::show(const Prompt &prompt) {
    QMessageBox box(prompt.parent);
    box.setTextFormat(Qt::RichText);
    box.setText(messageBoxText(prompt.text));
    box.setWindowTitle(MessageTitle);
    switch (prompt.kind) {
    case Prompt::Kind::Message:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Prompt::Kind::Question:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Prompt::Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Prompt::Kind::OkCancel:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Prompt::Kind::YesOnly:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes);
        break;
    case Prompt::Kind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (prompt.pos) {
        // The box is polished and sized from its content before it is moved, so the given top-left
        // applies to a box of its final size.
        box.ensurePolished();
        box.adjustSize();
        box.move(*prompt.pos);
    }
    const int answer = box.exec();
    // Only Yes and OK give true. No, Cancel and closing the box all give false.
    return answer == QMessageBox::Yes || answer == QMessageBox::Ok;
}

void showFailure(const std::exception &failure, QWidget *parent) {
    // An EngineError shows its message(). Any other exception shows what(), decoded with the local
    // 8-bit encoding.
    const auto *engine = dynamic_cast<const EngineError *>(&failure);
    Prompter::error(engine ? engine->message() : QString::fromLocal8Bit(failure.what()), parent);
}

void runAction(QWidget *parent, const std::function<void()> &action,
               const std::function<void()> &afterFailure) {
    // Only std::exception is caught; any other thrown type passes on to the caller.
    try {
        action();
    } catch (const std::exception &e) {
        // afterFailure runs before the modal box, so the window is already restored when the user
        // reads the error.
        if (afterFailure)
            afterFailure();
        showFailure(e, parent);
    }
}
