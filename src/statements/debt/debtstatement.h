// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "debtdata.h"
#include "layout.h"
#include "statementform.h"

#include <QString>

#include <functional>
#include <memory>

namespace tessela {

class DataSet;

namespace debt {

// What the debt statements share: a modal screen with a notice and three buttons, a working
// table kept in a file of the data folder, filled from the ledger by "Recalcular", completed by
// hand in an entry grid by "Digitar" and printed by "Visualizar" under the closing filter.
// Creating the form computes nothing: everything waits for a button.
class DebtStatement : public Statement, public ScreenDrivenForm
{
public:
    ~DebtStatement() override;

    // The report of the last "Visualizar".
    report::Report &report() override;
    int previewZoomPercent() const override { return 80; }
    // What the buttons pressed so far ran: the closing, the ledger reading of a computation, the
    // closing filter's lists and the heading titles of a print.
    QList<StatementQuery> queries() const override;
    // With a working file, "Recalcular" (as the answer to its question decides); then
    // "Visualizar", which computes a missing file.
    bool runWithoutScreen() override;

    // "Recalcular": asks "Realmente deseja calcular o AnexoNN?"; on Yes shows the "Calculando"
    // window, computes the working table in memory and replaces the file with it at the end (a
    // failure leaves the previous file whole and says "Erro ao tentar gerar arquivos anexos!").
    // True when the file was computed.
    bool BtncalculaClick();
    // "Visualizar": without a working file, computes it first without asking (nothing typed can
    // be lost) and says so; then loads the file, applies the closing filter and previews the
    // report. True when the report was printed.
    bool SpeedButton1Click();
    // What "Digitar" does before its entry grid opens over workingFile(): without a working file,
    // computes it as "Visualizar" does. False when there is still no file to type into.
    bool fileReady();
    // A print or an entry of this form found no working file and computed it.
    bool computedMissingFile() const;
    // What the user is told then.
    QString missingFileComputedText() const;

    Modelo modelo() const;
    // Where the form's questions and messages go (its screen's entry grid uses it too).
    Interaction &interaction() const;
    // The form's caption ("Anexo 16   - Demonstrativo da Dívida Fundada Interna").
    virtual QString caption() const = 0;
    QString workingFile() const;
    // The table of the last computation or print (with the closing filter of the print).
    const DataSet &CDSDIVIDA() const;

    // Seams of the screen (and of the tests): the preview of a print (none by default: report()
    // holds it), the "Calculando" window (shown true, closed false) and what runs after each pass
    // of a computation.
    void setPreview(std::function<void(report::Report &, int zoomPercent)> preview);
    void setCalculando(std::function<void(bool shown)> calculando);
    void setPassHook(PassHook hook);

protected:
    DebtStatement(Tdm &dm, const RunContext &run, Interaction &interaction, Modelo modelo,
                  report::ReportLayout layout);
    // After the preview, before the filter is removed (Anexo 17 publishes there).
    virtual void afterPreview(report::Report &printed, const RunContext &run);

private:
    // Steps 2 to 7 of "Recalcular": the working table computed and its file replaced; a failure
    // is shown and leaves the previous file whole.
    bool compute();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace debt
} // namespace tessela
