// SPDX-License-Identifier: GPL-3.0-or-later

// The signature store read from whatever the file holds: opened, searched and saved without a
// crash; a file it cannot read is refused with DataSetError, and a save afterwards writes a
// store that opens again with the saved record.

#include "dataset.h"
#include "fuzzcommon.h"
#include "signaturestore.h"

using namespace tessela;
using namespace tessela::runs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path
        = fuzz::writeInput(QStringLiteral("ASSINATURA_RELATORIO.XML"), fuzz::bytesOf(data, size));
    SignatureStore store(path);
    try {
        store.open();
    } catch (const DataSetError &) {
        return 0;
    }
    store.find(QStringLiteral("1"));
    store.assinaturas(QStringLiteral("0"));
    SignatureRecord record;
    record.codEmpresa = QStringLiteral("12");
    record.esquerda.nome = QStringLiteral("Prefeito");
    store.save(record);
    SignatureStore reread(path);
    reread.open();
    const std::optional<SignatureRecord> back = reread.find(QStringLiteral("0012"));
    fuzz::require(back.has_value() && back->esquerda.nome == record.esquerda.nome,
                  "the saved record reads back");
    return 0;
}
