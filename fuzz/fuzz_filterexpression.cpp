// SPDX-License-Identifier: GPL-3.0-or-later

// Filter expressions as a user types them: any text is a filter or a FilterError with a
// position inside the text, and a filter runs over every kind of field, nulls included.

#include "dataset.h"
#include "filterexpression.h"
#include "fuzzcommon.h"

using namespace tessela;

namespace {

DataSet &sample()
{
    static DataSet *ds = [] {
        auto *d = new DataSet(QStringLiteral("cdsFuzz"));
        d->addField(QStringLiteral("EMPRESA"), FieldType::Integer);
        d->addField(QStringLiteral("NOME"), FieldType::Text, 20);
        d->addField(QStringLiteral("VALOR"), FieldType::Money, 2);
        d->addField(QStringLiteral("TAXA"), FieldType::Double);
        d->addField(QStringLiteral("DATAE"), FieldType::Date);
        d->appendRecord(
            {1, QStringLiteral("Açúcar 'doce'"), Money::fromCents(-1050), 0.5, QDate(2024, 2, 29)});
        d->appendRecord({sql::Value(), sql::Value(), sql::Value(), sql::Value(), sql::Value()});
        d->appendRecord({2147483647, QString(), Money::fromCents(0), -1e300, QDate(1, 1, 1)});
        return d;
    }();
    return *ds;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    DataSet &ds = sample();
    try {
        ds.setFilter(text);
    } catch (const FilterError &e) {
        fuzz::require(e.position() >= 0 && e.position() <= text.size(), "error position");
        return 0;
    }
    ds.setFiltered(true);
    int shown = 0;
    for (ds.first(); !ds.eof(); ds.next())
        ++shown;
    fuzz::require(shown <= 3, "a filter shows no more rows than there are");
    ds.setFiltered(false);
    return 0;
}
