// SPDX-License-Identifier: GPL-3.0-or-later

// tessela-bench-preview [--dir EXERCISE] [--rounds N]
//
// The register of every resto (selection 1, by name) opened in the preview as the restos window
// opens it: from "&Imprimir" to the first page drawn in the preview (first_page_s) and to the
// last page laid out (whole_s), the window responsive throughout. Also the time spent before the
// preview opens (the register's queries and its order), and the longest the event loop waited
// while the pages were laid out behind the first. The exercise is the L demo generated in a
// temporary folder unless --dir names an exercise folder holding VELQ.INI; FRESPA is computed
// first when it is empty. The figures are medians over the rounds.

#include "benchkit.h"
#include "connection.h"
#include "datamodule.h"
#include "fonts.h"
#include "interaction.h"
#include "previewdialogs.h"
#include "previewwindow.h"
#include "report.h"
#include "restosprinting.h"
#include "restosvinc.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <vector>

using namespace tessela;
using tessela::bench::median;

namespace {

// Answers every message with its default button and shows nothing.
class SilentInteraction : public Interaction
{
public:
    DialogButton message(const MessageRequest &r) override
    {
        return r.buttons.value(0, DialogButton::Ok);
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    QString openFile(const FileRequest &) override { return {}; }
    QString saveFile(const FileRequest &) override { return {}; }
    int chooseRow(const ListRequest &) override { return -1; }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    report::registerBundledFonts();
    bench::BenchOptions options;
    options.rounds = 3;
    if (!options.parse(QCoreApplication::arguments(),
                       "tessela-bench-preview [--dir EXERCISE] [--rounds N]"))
        return 2;
    const bench::BenchExercise benchExercise(options.dir);
    const QString dir = benchExercise.folder();
    Tdm dm(DataModuleSettings::fromEnvironment(dir + QLatin1Char('/')));
    SilentInteraction ui;
    if (dm.ConexaoAnt().scalar(QStringLiteral("SELECT COUNT(*) FROM FRESPA")).toInt64() == 0) {
        restos::RestosVinc computation(dm, ui);
        if (!computation.apurar()) {
            std::fprintf(stderr, "the restos computation failed\n");
            return 1;
        }
    }

    std::vector<double> data, first, whole, stall;
    int pages = 0;
    for (int r = 0; r < options.rounds; ++r) {
        restos::RestosPrinting printing(dm, ui);
        QElapsedTimer clock;
        double dataAt = 0, firstAt = 0, wholeAt = 0, longestWait = 0;
        printing.setPreview([&](report::Report &report) {
            dataAt = double(clock.nsecsElapsed()) / 1e9;
            report::QtPreviewDialogs dialogs;
            report::PreviewWindow window(report, dialogs);
            window.resize(1200, 900);
            window.show();
            QEventLoop loop;
            QObject::connect(&window, &report::PreviewWindow::completed, &loop, &QEventLoop::quit);
            // The first page as the user sees it: drawn in the window.
            while (window.renderCount() == 0)
                QCoreApplication::processEvents();
            QCoreApplication::processEvents(); // its paint
            firstAt = double(clock.nsecsElapsed()) / 1e9;
            // How long the window waits for the layout behind it: a timer's lateness.
            QElapsedTimer tick;
            tick.start();
            QTimer probe;
            QObject::connect(&probe, &QTimer::timeout, [&] {
                longestWait = std::max(longestWait, double(tick.nsecsElapsed()) / 1e9 - 0.01);
                tick.restart();
            });
            probe.start(10);
            if (!window.isComplete())
                loop.exec();
            wholeAt = double(clock.nsecsElapsed()) / 1e9;
            pages = window.pageCount();
        });
        restos::RegisterRequest request;
        request.entry = 1;
        clock.start();
        if (!printing.printRegister(request)) {
            std::fprintf(stderr, "the register did not print\n");
            return 1;
        }
        data.push_back(dataAt);
        first.push_back(firstAt);
        whole.push_back(wholeAt);
        stall.push_back(longestWait);
        std::printf("round %d: before the preview %.2f s, first page %.2f s, whole %.2f s (%d "
                    "pages), longest wait of the window %.3f s\n",
                    r + 1, dataAt, firstAt, wholeAt, pages, longestWait);
        std::fflush(stdout);
    }
    std::printf("pages: %d\n", pages);
    std::printf("before_preview_s: %.3f\n", median(data));
    std::printf("longest_wait_s: %.3f\n", median(stall));
    std::printf("first_page_s: %.3f\n", median(first));
    std::printf("whole_s: %.3f\n", median(whole));
    return 0;
}
