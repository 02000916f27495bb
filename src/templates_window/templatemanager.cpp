// SPDX-License-Identifier: GPL-3.0-or-later

#include "templatemanager.h"

#include "backdrop.h"
#include "layoutdesigner.h"
#include "tfrelatorio.h"

#include <QPointer>

#include <memory>

namespace tessela::templates {

// Installs on the module a manager window that builds a TFRelatorio on each call and shows it
// through the presenter or, without one, a backdrop pool. The window is deleted when showing
// returns. Without a designer, a layout is edited in a maximised modal designer window and copied
// back.
void useManagerWindow(TdmRelatorios &relatorios, ManagerPresenter presenter,
                      TdmRelatorios::DesignerRunner designer)
{
    if (!designer)
        designer = [](report::ReportLayout &layout, const report::Report &data) {
            report::LayoutDesigner window(layout, data);
            window.setWindowState(Qt::WindowMaximized);
            window.exec();
            layout = window.layout();
        };
    // The backdrops live as long as the module keeps this window.
    auto backdrops = std::make_shared<std::unique_ptr<BackdropPool>>();
    relatorios.setManagerWindow(
        [&relatorios, presenter = std::move(presenter), designer = std::move(designer),
         backdrops](const QString &formKey, const report::ReportLayout &reference,
                    report::Report &working) {
            // relatorios is captured by reference, so the module must outlive the window it keeps.
            auto *manager = new TFRelatorio(relatorios.dm(), relatorios.interaction(), formKey,
                                            reference, working, designer);
            QPointer<TFRelatorio> alive(manager);
            if (presenter) {
                presenter(*manager);
            } else {
                if (!*backdrops)
                    *backdrops = std::make_unique<BackdropPool>();
                (*backdrops)->present(manager);
            }
            // If the dialog was deleted while shown, the pointer is null and the delete does
            // nothing.
            delete alive.data();
        });
}

} // namespace tessela::templates
