#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Every message box and question of the program goes through one Prompter, which receives
// the exact text and the screen position. The program shows real message boxes; tests
// install a scripted Prompter that records the prompts and gives the answers.
struct Prompt {
    enum class Kind {
        Message,  // plain message box with OK
        Question, // Yes/No confirmation
        Warning,  // Yes/No confirmation with the warning symbol
        OkCancel, // OK/Cancel confirmation (deleting a record)
        YesOnly,  // confirmation box with the single button Yes
        Error,    // the error box of a failure the program does not guard
    };
    Kind kind = Kind::Message;
    QString text;              // "\r" is a line break in the box
    std::optional<QPoint> pos; // top-left on the screen; none: the default place
    QWidget *parent = nullptr;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows the prompt; true for Yes or OK.
    virtual bool show(const Prompt &prompt) = 0;

    static Prompter &current();
    // Installs a prompter (not owned); nullptr returns to the message boxes.
    static void install(Prompter *prompter);

    static void message(const QString &text, std::optional<QPoint> pos = std::nullopt,
                        QWidget *parent = nullptr);
    static bool ask(const QString &text, std::optional<QPoint> pos = std::nullopt,
                    QWidget *parent = nullptr);
    static bool askWarning(const QString &text, std::optional<QPoint> pos = std::nullopt,
                           QWidget *parent = nullptr);
    static bool okCancel(const QString &text, QWidget *parent = nullptr);
    static void yesOnly(const QString &text, std::optional<QPoint> pos = std::nullopt,
                        QWidget *parent = nullptr);
    static void error(const QString &text, QWidget *parent = nullptr);
};

// The text of a message box as rich text: "\r" and "\n" as line breaks, the text escaped, and
// a line that is no sentence (no "。" or "、": a folder, a command) kept on one line.
QString messageBoxText(const QString &text);

// The production prompter: QMessageBox at the given screen position, "\r" as line breaks.
class MessageBoxPrompter : public Prompter {
public:
    bool show(const Prompt &prompt) override;
};

// The title of the program's message boxes: the application's title.
inline const QString MessageTitle = QStringLiteral("工事検査台帳");

// Shows a failure nothing guarded: the error box with the engine's text (EngineError) or
// the exception's own text.
void showFailure(const std::exception &failure, QWidget *parent = nullptr);

// Runs a user action; a failure the action does not guard ends it with the error box
// carrying the engine's text, and the state reached so far stays. `afterFailure`, when
// given, runs first (to put a window back as it was before the action). Every handler of a
// window that can reach the file goes through here, so that no exception travels through
// Qt's signals.
void runAction(QWidget *parent, const std::function<void()> &action,
               const std::function<void()> &afterFailure = {});
