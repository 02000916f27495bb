// SPDX-License-Identifier: GPL-3.0-or-later

#include "statementdescriptor.h"

#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace tessela {

// The first choice whose value matches wins. The pointer points into `choices` and lasts only
// while this option stays unchanged.
const OptionChoice *StatementOption::choice(const QString &value) const
{
    for (const OptionChoice &c : choices)
        if (c.value == value)
            return &c;
    return nullptr;
}

// The first choice with that button wins. Choices left at DialogButton::None all match None.
const OptionChoice *StatementOption::choiceOf(DialogButton button) const
{
    for (const OptionChoice &c : choices)
        if (c.button == button)
            return &c;
    return nullptr;
}

bool StatementOption::accepts(const QString &value) const
{
    // A text option, with no choices, accepts any value, the empty one included.
    return choices.isEmpty() || choice(value) != nullptr;
}

QString StatementOption::valuesText() const
{
    // For the previsao option this gives "inicial|atualizada".
    if (choices.isEmpty())
        return QStringLiteral("texto");
    QStringList values;
    for (const OptionChoice &c : choices)
        values.append(c.value);
    return values.join(QLatin1Char('|'));
}

// Models are scanned in declared order, and the first whose year range holds the exercise wins, so
// with overlapping ranges the earlier model serves. Null when no range covers the exercise.
const StatementModel *StatementDescriptor::model(int exercise) const
{
    for (const StatementModel &m : models)
        if (m.serves(exercise))
            return &m;
    return nullptr;
}

QList<StatementOption> StatementDescriptor::allOptions() const
{
    QList<StatementOption> out;
    QSet<QString> seen;
    // A key declared by several models is kept once, with the first declaration. A later model's
    // different title or choices for the same key are dropped.
    for (const StatementModel &m : models)
        for (const StatementOption &o : m.options)
            if (!seen.contains(o.key)) {
                seen.insert(o.key);
                out.append(o);
            }
    return out;
}

void StatementCatalog::add(StatementDescriptor descriptor)
{
    // Adding an entry twice throws logic_error rather than keeping two descriptors with the same
    // entry.
    if (find(descriptor.entry))
        throw std::logic_error("demonstrativo descrito duas vezes: item "
                               + std::to_string(descriptor.entry));
    // lower_bound finds the first descriptor whose entry is not below the new one, so inserting
    // there keeps m_entries ordered by entry. Adding 5 to entries 3 and 7 inserts it between them.
    const auto at
        = std::lower_bound(m_entries.begin(), m_entries.end(), descriptor.entry,
                           [](const StatementDescriptor &d, int entry) { return d.entry < entry; });
    m_entries.insert(at, std::move(descriptor));
}

const StatementDescriptor *StatementCatalog::find(int entry) const
{
    // A linear search that does not rely on the ordering.
    for (const StatementDescriptor &d : m_entries)
        if (d.entry == entry)
            return &d;
    return nullptr;
}

const StatementDescriptor &StatementCatalog::at(int entry) const
{
    if (const StatementDescriptor *d = find(entry))
        return *d;
    throw std::out_of_range("demonstrativo fora da lista de demonstrativos");
}

void StatementCatalog::registerForms(StatementRegistry &registry) const
{
    // Models without a factory are not registered. A form name used by several models is added
    // again each time, and the later one replaces the earlier.
    for (const StatementDescriptor &d : m_entries)
        for (const StatementModel &m : d.models)
            if (m.factory)
                registry.add(m.form, m.factory, d.publication);
}

ClauseSpec clauseSpec(const char *group, const char *link, const char *entity, const char *date,
                      const char *keyword)
{
    return {QString::fromUtf8(group), QString::fromUtf8(link), QString::fromUtf8(entity),
            QString::fromUtf8(date), QString::fromUtf8(keyword)};
}

namespace options {

StatementOption previsao()
{
    StatementOption o;
    o.key = QStringLiteral("previsao");
    o.title = QStringLiteral("Previsão de receita?");
    o.prompt = QStringLiteral("Considerar a Previsão de receita?");
    o.description = QStringLiteral("previsão da receita: inicial ou atualizada");
    // Yes answers "inicial" and No answers "atualizada". A closed box gives defaultValue,
    // "inicial".
    o.choices = {{QStringLiteral("inicial"), QStringLiteral("&Inicial"), DialogButton::Yes},
                 {QStringLiteral("atualizada"), QStringLiteral("&Atualizada"), DialogButton::No}};
    o.defaultValue = QStringLiteral("inicial");
    return o;
}

QString previsaoCaption(bool atualizada)
{
    return atualizada ? QStringLiteral("Previsão atualizada") : QStringLiteral("Previsão inicial");
}

StatementOption titulo(const QString &padrao,
                       std::function<bool(Tdm &dm, const RunContext &run)> applies)
{
    // It has no choices, so it is asked in an input box and accepts any text. Its default is
    // `padrao`, and `applies` decides whether the run asks it at all.
    StatementOption o;
    o.key = QStringLiteral("titulo");
    o.title = QStringLiteral("Título do relatório");
    o.prompt = QStringLiteral("Digite o título do relatório...");
    o.description = QStringLiteral("título do demonstrativo (MA e MS, no fim do exercício)");
    o.defaultValue = padrao;
    o.applies = std::move(applies);
    return o;
}

} // namespace options

} // namespace tessela
