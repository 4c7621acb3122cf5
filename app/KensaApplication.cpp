#include "KensaApplication.h"

#include "EngineError.h"
#include "Prompter.h"

bool KensaApplication::notify(QObject *receiver, QEvent *event) {
    // Every handler is guarded by runAction; this catches what an event handler of Qt's own
    // might still let through, with the same error box.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        showFailure(e);
    }
    return false;
}
