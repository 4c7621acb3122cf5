#pragma once

#include "DocumentName.h"
#include "Page.h"
#include "Previewer.h"
#include "Rows.h"

#include <QList>
#include <functional>

// A previewer that records every page it is asked to show, with its captions as set at
// that moment, its rows and the name it is shown under, and returns at once as if the
// preview had been closed. onPreview, when set, runs while the "preview" is open (to look at
// the windows then). Installed for its lifetime.
class RecordingPreviewer : public Previewer {
public:
    RecordingPreviewer() { Previewer::install(this); }
    ~RecordingPreviewer() override { Previewer::install(nullptr); }

    struct Shown {
        Page page;
        ReportRows rows;
        DocumentName name;
    };

    void preview(const Page &page, const ReportRows &rows, const DocumentName &name) override {
        shown.append({page, rows, name});
        if (onPreview)
            onPreview(page, rows);
    }

    int count() const { return int(shown.size()); }
    const Shown &last() const { return shown.last(); }

    QList<Shown> shown;
    std::function<void(const Page &, const ReportRows &)> onPreview;
};
