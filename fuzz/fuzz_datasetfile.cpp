// SPDX-License-Identifier: GPL-3.0-or-later

// Dataset files (the working files of the debt statements, the signature store) as a damaged
// disk or another program may leave them: a load either fills the dataset or throws
// DataSetError and leaves it as it was; what loads saves and loads again to the same rows.

#include "dataset.h"
#include "datasetfile.h"
#include "fuzzcommon.h"

using namespace tessela;

namespace {

QString rowsOf(DataSet &ds)
{
    QString out;
    for (ds.first(); !ds.eof(); ds.next()) {
        for (int f = 0; f < ds.fieldCount(); ++f)
            out += ds.value(f).toString() + QLatin1Char('|');
        out += QLatin1Char('\n');
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("ANEXO16.XML"), fuzz::bytesOf(data, size));
    DataSet ds(QStringLiteral("cdsFuzz"));
    ds.addField(QStringLiteral("CODIGO"), FieldType::Integer);
    ds.appendRecord({7});
    const QString before = rowsOf(ds);
    try {
        loadDataSet(ds, path);
    } catch (const DataSetError &) {
        fuzz::require(rowsOf(ds) == before, "a failed load leaves the dataset");
        return 0;
    }
    const QString loaded = rowsOf(ds);
    const QString copy = path + QStringLiteral(".copy");
    saveDataSet(ds, copy);
    DataSet again(QStringLiteral("cdsFuzz"));
    loadDataSet(again, copy);
    fuzz::require(rowsOf(again) == loaded, "save and load keep the rows");
    return 0;
}
