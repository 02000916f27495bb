#pragma once

#include "runcontext.h"
#include "statementquery.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace tessela {

class Interaction;
class Tdm;

namespace report {
class Report;
}

// One statement form. It computes everything in its constructor (queries with the run's clauses,
// in-memory datasets, totals) and sets its report's frame; the run then previews or exports the
// report, publishes it and releases the form.
class Statement
{
public:
    virtual ~Statement() = default;

    // The report printed to the preview or to a PDF.
    virtual report::Report &report() = 0;
    // Publication code ("BAL_ANX01"; empty for Anexo 16, which is not published) and title.
    virtual QString code() const = 0;
    virtual QString title() const = 0;

    // Forms with a modal screen of their own (Anexos 16 and 17) show it instead of the preview;
    // their screen prints and, for Anexo 17, publishes.
    virtual bool hasOwnScreen() const { return false; }
    virtual void showScreen(QWidget *parent) {}
    // Such a form without a window (batch runs): its screen's buttons pressed as the
    // interaction's answers decide, the print left in report(). False when nothing was printed.
    virtual bool runWithoutScreen() { return true; }
    // True when the form publishes its print itself (Anexo 17, the analysis): the run does not.
    virtual bool publishesItself() const { return false; }
    // Where a form without a screen of its own that publishes itself (the analysis) does so: the
    // run calls it once the report has been printed, in place of its own publication.
    virtual void publishPrint() {}
    // The preview's zoom: 0 fits the page width; otherwise a percentage (80 for Anexos 06 to 18).
    virtual int previewZoomPercent() const { return 0; }

    // The SELECTs the form ran to compute its datasets, in order, with the run's clauses and
    // bound values: what Firebird alone must do for this statement (the statements benchmark
    // runs them bare as the statement's floor).
    virtual QList<StatementQuery> queries() const = 0;
};

using StatementFactory = std::function<std::unique_ptr<Statement>(Tdm &dm, const RunContext &run,
                                                                  Interaction &interaction)>;

// The statement forms that exist, by form name ("TFrmAnexo01", "TFrmBalancoOrcamentario"). The
// run dispatch chooses the form name of an entry; a name without a factory is a statement that is
// not available yet.
class StatementRegistry
{
public:
    void add(const QString &formName, StatementFactory factory);
    bool contains(const QString &formName) const;
    // Creates the form; throws std::out_of_range when the name is not registered.
    std::unique_ptr<Statement> create(const QString &formName, Tdm &dm, const RunContext &run,
                                      Interaction &interaction) const;
    QStringList formNames() const;

private:
    std::map<QString, StatementFactory> m_factories;
};

// A test of the 2009-model forms: CADCLI.EST is "MA" or "MS".
bool estadoMAouMS(Tdm &dm);

} // namespace tessela
