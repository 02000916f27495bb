// SPDX-License-Identifier: GPL-3.0-or-later

// Under the C locale (LANG=C, LC_ALL=C) the program still speaks Brazilian Portuguese: Qt's own
// texts, the kinds of entry of its file dialog and the dates it formats.
#include "qttranslations.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tessela;

class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(installQtTranslations(*QCoreApplication::instance()),
                 "qtbase_pt_BR missing: install the package qt6-translations-l10n");
    }

    void theMachineSpeaksC() { QCOMPARE(qgetenv("LANG"), QByteArray("C")); }

    void qtTexts_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("portuguese");
        QTest::newRow("file kind") << "QAbstractFileIconProvider"
                                   << "Folder"
                                   << "Pasta";
        QTest::newRow("a file's kind") << "QAbstractFileIconProvider"
                                       << "%1 File"
                                       << "Arquivo %1";
        QTest::newRow("file dialog") << "QFileDialog"
                                     << "Open"
                                     << "Abrir";
        QTest::newRow("file dialog column") << "QFileSystemModel"
                                            << "Date Modified"
                                            << "Data de modificação";
    }

    void qtTexts()
    {
        QFETCH(QString, context);
        QFETCH(QString, english);
        QFETCH(QString, portuguese);
        QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(english)), portuguese);
    }

    void standardButtons()
    {
        QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    }

    // The dates Qt's dialogs show (the system locale's short format) and those of the program.
    void datesAreBrazilian()
    {
        const QDate date(2026, 12, 13);
        QCOMPARE(QLocale::system().toString(date, QLocale::ShortFormat),
                 QStringLiteral("13/12/2026"));
        QCOMPARE(QLocale().toString(date, QLocale::LongFormat),
                 QStringLiteral("domingo, 13 de dezembro de 2026"));
    }

    // The file dialog's model, as the dialog lists a folder: kind and date in Portuguese.
    void fileDialogColumns()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pasta")));
        QFileSystemModel model;
        const QModelIndex root = model.setRootPath(dir.path());
        QTRY_COMPARE(model.rowCount(root), 1);
        const QModelIndex folder = model.index(0, 2, root);
        QTRY_COMPARE(model.data(folder).toString(), QStringLiteral("Pasta"));
        const QString date = model.data(model.index(0, 3, root)).toString();
        QVERIFY2(date.startsWith(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
                 qPrintable(date));
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("Data de modificação"));
    }
};

int main(int argc, char **argv)
{
    // The machine's locale is C, as on a server or a bare session.
    qputenv("LANG", "C");
    qputenv("LC_ALL", "C");
    qunsetenv("LC_TIME");
    qunsetenv("LANGUAGE");
    useBrazilianLocale();
    QApplication app(argc, argv);
    TestTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
