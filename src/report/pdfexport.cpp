// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdfexport.h"

#include "pagepainter.h"
#include "report.h"
#include "writefailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>

namespace tessela::report {

namespace {
constexpr int pdfResolution = 7200; // the text reference resolution: glyph advances agree

// A PDF text string: UTF-16BE with its byte-order mark, as hexadecimal.
QByteArray pdfText(const QString &text)
{
    QByteArray bytes("<FEFF");
    for (const QChar c : text)
        bytes += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return bytes + '>';
}

// The document information appended as an incremental update; a write that fails says why in
// *why.
bool appendInfo(const QString &fileName, const PdfInfo &info, QString *why)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qint64 size = file.size();
    const qint64 tailSize = std::min<qint64>(size, 4096);
    file.seek(size - tailSize);
    const QByteArray tail = file.read(tailSize);

    // The last trailer: its size, its root and where its cross-reference section starts.
    const int trailerAt = tail.lastIndexOf("trailer");
    const int startAt = tail.lastIndexOf("startxref");
    if (trailerAt < 0 || startAt < trailerAt)
        return false;
    const QByteArray trailer = tail.mid(trailerAt, startAt - trailerAt);
    const auto sizeMatch
        = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(QString::fromLatin1(trailer));
    const auto rootMatch = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"))
                               .match(QString::fromLatin1(trailer));
    const auto xrefMatch = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)"))
                               .match(QString::fromLatin1(tail.mid(startAt)));
    if (!sizeMatch.hasMatch() || !rootMatch.hasMatch() || !xrefMatch.hasMatch())
        return false;
    const int object = sizeMatch.captured(1).toInt();
    const QByteArray root = rootMatch.captured(1).toLatin1();
    const QByteArray previous = xrefMatch.captured(1).toLatin1();

    QByteArray update;
    if (!tail.endsWith('\n'))
        update += '\n';
    const qint64 objectOffset = size + update.size();
    update += QByteArray::number(object) + " 0 obj\n<<\n/Title " + pdfText(info.title)
              + "\n/Author " + pdfText(info.author) + "\n/Creator " + pdfText(info.creator)
              + "\n/Producer " + pdfText(info.creator) + "\n>>\nendobj\n";
    const qint64 xrefOffset = size + update.size();
    update += "xref\n" + QByteArray::number(object) + " 1\n"
              + QByteArray::number(objectOffset).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " + root
              + "\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " + previous + "\n>>\n"
              + "startxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    file.seek(size);
    if (file.write(update) == update.size() && file.flush())
        return true;
    if (why)
        *why = writeFailureReason(file);
    file.resize(size);
    return false;
}
} // namespace

struct PdfDocument::Private
{
    QString fileName;  // the target
    QString temporary; // where the pages go until the file is complete
    PdfInfo info;
    QFile output; // the temporary file, written through the writer
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    PagePainter pagePainter;
    bool started = false;
};

PdfDocument::PdfDocument(QString fileName, PdfInfo info)
    : d(std::make_unique<Private>())
{
    d->fileName = std::move(fileName);
    d->info = std::move(info);
    // The pages go to a fresh file beside the target, renamed over it once complete: a failure
    // on the way never leaves a truncated file where a good one was.
    QTemporaryFile temporary(d->fileName + QStringLiteral(".XXXXXX.part"));
    temporary.setAutoRemove(false);
    if (temporary.open()) {
        d->temporary = temporary.fileName();
        temporary.close();
        d->output.setFileName(d->temporary);
    }
    if (d->temporary.isEmpty() || !d->output.open(QIODevice::WriteOnly))
        m_error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                      .arg(d->fileName,
                           writeFailureReason(d->temporary.isEmpty() ? temporary : d->output));
    // The writer reports no failure of its own: the file it writes to does (a full disk).
    d->writer = m_error.isEmpty() ? std::make_unique<QPdfWriter>(&d->output)
                                  : std::make_unique<QPdfWriter>(QString());
    d->writer->setResolution(pdfResolution);
    d->writer->setTitle(d->info.title);
    d->writer->setCreator(d->info.creator);
    d->writer->setPageMargins(QMarginsF(0, 0, 0, 0));
}

PdfDocument::~PdfDocument()
{
    if (d->painter.isActive())
        d->painter.end();
    d->writer.reset();
    if (!d->temporary.isEmpty())
        QFile::remove(d->temporary); // not finished: the target keeps what it held
}

void PdfDocument::addPage(const Page &page, int pageCount)
{
    if (!m_error.isEmpty())
        return;
    const QPageSize size(page.size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    if (!d->started) {
        d->writer->setPageSize(size);
        d->writer->setPageMargins(QMarginsF(0, 0, 0, 0));
        if (!d->painter.begin(d->writer.get())) {
            m_error = QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(d->fileName);
            return;
        }
        d->started = true;
    } else {
        if (d->writer->pageLayout().pageSize() != size)
            d->writer->setPageSize(size);
        d->writer->newPage();
    }
    d->pagePainter.paint(d->painter, page, pageCount, pdfResolution);
}

bool PdfDocument::finish()
{
    if (!m_error.isEmpty())
        return false;
    if (!d->started) {
        // A report always has a page; an empty document still gets one blank page.
        if (!d->painter.begin(d->writer.get())) {
            m_error = QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(d->fileName);
            return false;
        }
    }
    d->painter.end();
    d->writer.reset();
    if (!d->output.flush() || d->output.error() != QFileDevice::NoError) {
        m_error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                      .arg(d->fileName, writeFailureReason(d->output));
        return false;
    }
    d->output.close();
    QString why;
    if (!appendInfo(d->temporary, d->info, &why)) {
        m_error
            = why.isEmpty()
                  ? QStringLiteral("Não foi possível completar o arquivo \"%1\".").arg(d->fileName)
                  : QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                        .arg(d->fileName, why);
        return false;
    }
    // The permissions of the file it replaces, or those of a new file.
    const QFileDevice::Permissions permissions
        = QFileInfo::exists(d->fileName) ? QFile::permissions(d->fileName)
                                         : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                               | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(d->temporary, permissions);
    // rename() replaces the target in one step.
    if (std::rename(QFile::encodeName(d->temporary).constData(),
                    QFile::encodeName(d->fileName).constData())
        != 0) {
        m_error = QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(d->fileName);
        return false;
    }
    d->temporary.clear();
    return true;
}

bool exportPdf(const Report &report, const QString &fileName, QString *error, const PdfInfo &info)
{
    PdfDocument document(fileName, info);
    report.paginate([&](const Page &page, int count) { document.addPage(page, count); });
    const bool ok = document.finish();
    if (!ok && error)
        *error = document.errorText();
    return ok;
}

bool exportPdf(const std::vector<Page> &pages, const QString &fileName, QString *error,
               const PdfInfo &info)
{
    PdfDocument document(fileName, info);
    for (const Page &page : pages)
        document.addPage(page, int(pages.size()));
    const bool ok = document.finish();
    if (!ok && error)
        *error = document.errorText();
    return ok;
}

bool setPdfInfo(const QString &fileName, const PdfInfo &info)
{
    return appendInfo(fileName, info, nullptr);
}

} // namespace tessela::report
