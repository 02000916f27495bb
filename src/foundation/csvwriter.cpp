// SPDX-License-Identifier: GPL-3.0-or-later

#include "csvwriter.h"

#include "writefailure.h"

#include <QSaveFile>

namespace tessela {

void CsvWriter::addRow(const QStringList &fields)
{
    // A ';' goes only between fields. An empty list still writes CR LF, which gives an empty row.
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            m_text += QLatin1Char(';');
        m_text += field(fields[i]);
    }
    m_text += QLatin1String("\r\n");
}

QByteArray CsvWriter::bytes() const
{
    return QByteArrayLiteral("\xEF\xBB\xBF") + m_text.toUtf8();
}

bool CsvWriter::save(const QString &path, QString *error) const
{
    const QByteArray data = bytes();
    QSaveFile file(path);
    // The checks stop at the first failed step, and commit runs only after a complete write.
    // Without commit, QSaveFile discards the temporary file and the old file stays.
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return true;
    if (error)
        *error = writeFailureReason(file);
    return false;
}

QString CsvWriter::field(const QString &text)
{
    // Text without ';', '"', LF or CR is returned unchanged, and that includes empty text.
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvWriter::amount(Money value)
{
    QString text = value.toDecimalString(); // "-1234.5600"
    // Trailing zeros are chopped while more than two digits follow the point. "5.0000" becomes
    // "5.00" and "-1234.5600" becomes "-1234.56", while "0.1234" stays as it is.
    while (text.endsWith(QLatin1Char('0')) && text.size() - text.indexOf(QLatin1Char('.')) > 3)
        text.chop(1);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

} // namespace tessela
