// SPDX-License-Identifier: GPL-3.0-or-later

// Ini files as another program may leave them: any bytes read without a crash, and a save
// keeps every value a reader saw.

#include "fuzzcommon.h"
#include "inifile.h"
#include "win1252.h"

using namespace tessela;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("VELQ.INI"), fuzz::bytesOf(data, size));
    IniFile ini(path);
    struct Seen
    {
        QString section, key, value;
    };
    QList<Seen> seen;
    for (const QString &section : ini.sections())
        for (const QString &key : ini.keys(section))
            seen.append({section, key, ini.readString(section, key)});
    ini.readInteger(QStringLiteral("Parametros"), QStringLiteral("Banco"), 0);
    ini.readBool(QStringLiteral("Parametros"), QStringLiteral("Servidor"), false);

    // One more key written and saved: what was read before reads the same after a reload.
    try {
        ini.writeString(QStringLiteral("Tessela"), QStringLiteral("Fuzz"), QStringLiteral("1"));
    } catch (const std::invalid_argument &) {
        return 0;
    }
    ini.save();
    const IniFile again(path);
    for (const Seen &s : seen)
        fuzz::require(again.readString(s.section, s.key) == ini.readString(s.section, s.key),
                      "a value survives the save");
    fuzz::require(again.readString(QStringLiteral("Tessela"), QStringLiteral("Fuzz"))
                      == ini.readString(QStringLiteral("Tessela"), QStringLiteral("Fuzz")),
                  "the written value reads back");
    return 0;
}
