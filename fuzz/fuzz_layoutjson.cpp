// SPDX-License-Identifier: GPL-3.0-or-later

// Report templates as a user may edit them or a damaged disk may leave them: a load either gives
// a layout or throws TemplateError; a layout that loads saves and loads again to the same layout,
// and saving it again writes the same bytes.

#include "fuzzcommon.h"
#include "layoutjson.h"

using namespace tessela;
using namespace tessela::report;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ReportLayout loaded;
    try {
        loaded = loadTemplate(fuzz::bytesOf(data, size));
    } catch (const TemplateError &) {
        return 0;
    }
    // What the report engine asks of every layout before printing it.
    loaded.needsPageCount();
    loaded.findItem(QStringLiteral("ppLogo"));
    loaded.findSubReport(QStringLiteral("despesa"));
    loaded.page.printableWidth();

    const QByteArray saved = saveTemplate(loaded);
    ReportLayout again;
    try {
        again = loadTemplate(saved);
    } catch (const TemplateError &error) {
        fuzz::broken(qPrintable(QStringLiteral("a saved layout loads again: ") + error.message()));
    }
    fuzz::require(again == loaded, "save and load keep the layout");
    fuzz::require(saveTemplate(again) == saved, "saving the reloaded layout writes the same bytes");
    return 0;
}
