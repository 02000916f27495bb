// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "publications.h"
#include "runcontext.h"
#include "statementquery.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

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
    // Publication code ("BAL_ANX01"; empty for Anexo 16, which is not published) and title, as
    // the statement's descriptor gives them (the registry names every form it creates).
    virtual QString code() const { return m_publication.code; }
    virtual QString title() const { return m_publication.title; }
    void setPublication(StatementPublication publication)
    {
        m_publication = std::move(publication);
    }

    // The preview's zoom: 0 fits the page width; otherwise a percentage (80 for Anexos 06 to 18).
    virtual int previewZoomPercent() const { return 0; }

    // The SELECTs the form ran to compute its datasets, in order, with the run's clauses and
    // bound values: what Firebird alone must do for this statement (the statements benchmark
    // runs them bare as the statement's floor).
    virtual QList<StatementQuery> queries() const = 0;

private:
    StatementPublication m_publication;
};

// A form worked through a screen of its own (Anexos 16 and 17: buttons and an entry grid) instead
// of printed at once. The windows show that screen, whose print publishes when the form publishes
// at all: the run never publishes such a form. Without a window, runWithoutScreen presses the
// screen's buttons as the interaction's answers decide and leaves the print in report(); false
// when nothing was printed.
class ScreenDrivenForm
{
public:
    virtual ~ScreenDrivenForm() = default;
    virtual bool runWithoutScreen() = 0;
};

// A form that publishes its print itself (the analysis): the run calls publishPrint once the
// report has been printed and its checks hold, in place of its own publication.
class SelfPublishingForm
{
public:
    virtual ~SelfPublishingForm() = default;
    virtual void publishPrint() = 0;
};

// The roles a form may take besides being a statement (null when it does not).
ScreenDrivenForm *screenDriven(Statement &statement);
SelfPublishingForm *selfPublishing(Statement &statement);

using StatementFactory = std::function<std::unique_ptr<Statement>(Tdm &dm, const RunContext &run,
                                                                  Interaction &interaction)>;

// The statement forms that exist, by form name ("TFrmAnexo01", "TFrmBalancoOrcamentario"). The
// run dispatch chooses the form name of an entry; a name without a factory is a statement that is
// not available yet.
class StatementRegistry
{
public:
    // A form by name, with the publication its descriptor gives it (empty for a stand-in).
    void add(const QString &formName, StatementFactory factory,
             StatementPublication publication = {});
    bool contains(const QString &formName) const;
    // Creates the form and names it with its publication; throws std::out_of_range when the
    // name is not registered.
    std::unique_ptr<Statement> create(const QString &formName, Tdm &dm, const RunContext &run,
                                      Interaction &interaction) const;
    QStringList formNames() const;

private:
    struct Form
    {
        StatementFactory factory;
        StatementPublication publication;
    };
    std::map<QString, Form> m_factories;
};

// A test of the 2009-model forms: CADCLI.EST is "MA" or "MS".
bool estadoMAouMS(Tdm &dm);

} // namespace tessela
