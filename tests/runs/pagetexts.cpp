// SPDX-License-Identifier: GPL-3.0-or-later

#include "pagetexts.h"

#include "report.h"
#include "textdump.h"

#include <algorithm>

namespace tessela::test {

namespace {

// A form that behaves as the one it wraps and, when released, leaves its page text behind.
class RecordedStatement : public Statement
{
public:
    // Fixes the wrapped report's print time at construction, before anything prints, so page texts
    // compare equal across runs.
    RecordedStatement(std::unique_ptr<Statement> form, int entry, QDateTime printTime,
                      std::map<int, QString> &texts)
        : m_form(std::move(form))
        , m_entry(entry)
        , m_texts(texts)
    {
        m_form->report().setPrintTime(printTime);
    }
    // The dump happens on release and lands under the list entry, replacing any earlier text for
    // that entry. A failed dump stores a fixed note instead, since the exception must not leave a
    // destructor.
    ~RecordedStatement() override
    {
        try {
            m_texts[m_entry] = report::textDump(m_form->report());
        } catch (...) {
            m_texts[m_entry] = QStringLiteral("(a página não pôde ser composta)");
        }
    }

    report::Report &report() override { return m_form->report(); }
    QString code() const override { return m_form->code(); }
    QString title() const override { return m_form->title(); }
    int previewZoomPercent() const override { return m_form->previewZoomPercent(); }
    QList<StatementQuery> queries() const override { return m_form->queries(); }

protected:
    Statement &form() { return *m_form; }

private:
    std::unique_ptr<Statement> m_form;
    int m_entry;
    // Points into the recorder's map, so the recorder must outlive every wrapper it hands out.
    std::map<int, QString> &m_texts;
};

// The same for the forms worked through a screen of their own, and for those that publish
// themselves: the run finds the role on the wrapper as on the form.
class RecordedScreenDriven final : public RecordedStatement, public ScreenDrivenForm
{
public:
    using RecordedStatement::RecordedStatement;
    bool runWithoutScreen() override { return screenDriven(form())->runWithoutScreen(); }
};

class RecordedSelfPublishing final : public RecordedStatement, public SelfPublishingForm
{
public:
    using RecordedStatement::RecordedStatement;
    void publishPrint() override { selfPublishing(form())->publishPrint(); }
};

// Picks the wrapper by the form's role so the run still finds that role. Screen-driven is checked
// first, so a form with both roles is wrapped only as screen-driven.
std::unique_ptr<Statement> recorded(std::unique_ptr<Statement> form, int entry,
                                    const QDateTime &printTime, std::map<int, QString> &texts)
{
    if (screenDriven(*form))
        return std::make_unique<RecordedScreenDriven>(std::move(form), entry, printTime, texts);
    if (selfPublishing(*form))
        return std::make_unique<RecordedSelfPublishing>(std::move(form), entry, printTime, texts);
    return std::make_unique<RecordedStatement>(std::move(form), entry, printTime, texts);
}

} // namespace

// Each factory captures this and forms by reference, so the recorder must stay at one address and
// the wrapped registry must outlive it.
PageTextRecorder::PageTextRecorder(const StatementRegistry &forms, QDateTime printTime)
{
    for (const QString &name : forms.formNames())
        m_registry.add(name, [this, &forms, name, printTime](Tdm &dm, const RunContext &run,
                                                             Interaction &interaction) {
            return recorded(forms.create(name, dm, run, interaction), run.entry, printTime,
                            m_texts);
        });
}

QString firstDifference(const QString &expected, const QString &printed)
{
    const QStringList e = expected.split(u'\n');
    const QStringList p = printed.split(u'\n');
    qsizetype line = 0;
    while (line < e.size() && line < p.size() && e.at(line) == p.at(line))
        ++line;
    QString out
        = QStringLiteral("first difference at line %1 (- expected, + printed):\n").arg(line + 1);
    for (qsizetype i = std::max<qsizetype>(0, line - 2); i < line; ++i)
        out += QStringLiteral("    ") + e.at(i) + u'\n';
    for (qsizetype i = line; i < std::min(e.size(), line + 3); ++i)
        out += QStringLiteral("  - ") + e.at(i) + u'\n';
    for (qsizetype i = line; i < std::min(p.size(), line + 3); ++i)
        out += QStringLiteral("  + ") + p.at(i) + u'\n';
    return out;
}

} // namespace tessela::test
