// SPDX-License-Identifier: GPL-3.0-or-later

#include "qtinteraction.h"
#include "qttranslations.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tessela;

namespace {

// Runs `inspect` on the modal dialog once it is up (polling the event loop).
void whenModalShown(std::function<void(QWidget *)> inspect)
{
    // The poll function sits behind a shared_ptr so the lambda can reschedule itself. Each copy
    // captures `poll` by value, which keeps the function alive across every 10 ms retry until a
    // dialog turns up.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [inspect, poll] {
        // A modal widget that is active but not yet visible counts as not shown, so the poll tries
        // again in 10 ms rather than inspecting a half-built dialog.
        if (QWidget *w = QApplication::activeModalWidget(); w && w->isVisible())
            inspect(w);
        else
            QTimer::singleShot(10, *poll);
    };
    // A zero timer fires only once an event loop runs. That loop is the modal loop of the dialog
    // call that follows, so whenModalShown must be called before the call that opens the dialog,
    // as every test here does.
    QTimer::singleShot(0, *poll);
}

} // namespace

// The real dialogs, driven headlessly: titles, icons, buttons, default button, captions.
class TestQtInteraction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the icon, the button set, the declared default, optional Yes/No relabels, the
    // caption to press, the caption the default button must show, and the DialogButton that the
    // press must return.
    void messageBox_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QList<DialogButton>>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<QString>("labelYes");
        QTest::addColumn<QString>("labelNo");
        QTest::addColumn<QString>("press");          // caption of the button to press
        QTest::addColumn<QString>("defaultCaption"); // caption of the default button
        QTest::addColumn<int>("expected");
        // Default No shows as "&No". Pressing "&Yes" returns Yes.
        QTest::newRow("question, No default")
            << int(MessageIcon::Question) << Buttons::YesNo << int(DialogButton::No) << ""
            << ""
            << "&Yes"
            << "&No" << int(DialogButton::Yes);
        // Pressing "&Atualizada", the No label, returns No: the answer follows the button's role,
        // not its caption. The declared default Yes shows as "&Inicial".
        QTest::newRow("relabelled")
            << int(MessageIcon::Question) << Buttons::YesNo << int(DialogButton::Yes) << "&Inicial"
            << "&Atualizada"
            << "&Atualizada"
            << "&Inicial" << int(DialogButton::No);
        // With no declared default, the row expects the box's default to be the relabelled Yes
        // button "&1". Pressing the unrelabelled "Cancel" returns Cancel.
        QTest::newRow("relabelled digits")
            << int(MessageIcon::Question) << Buttons::YesNoCancel << int(DialogButton::None) << "&1"
            << "&2"
            << "Cancel"
            << "&1" << int(DialogButton::Cancel);
        QTest::newRow("ok/cancel, Cancel default")
            << int(MessageIcon::Warning) << Buttons::OkCancel << int(DialogButton::Cancel) << ""
            << ""
            << "OK"
            << "Cancel" << int(DialogButton::Ok);
        // A lone OK button is expected to be the default even though None is declared.
        QTest::newRow("error box")
            << int(MessageIcon::Error) << Buttons::Ok << int(DialogButton::None) << ""
            << ""
            << "OK"
            << "OK" << int(DialogButton::Ok);
    }

    void messageBox()
    {
        QFETCH(int, icon);
        QFETCH(QList<DialogButton>, buttons);
        QFETCH(int, defaultButton);
        QFETCH(QString, labelYes);
        QFETCH(QString, labelNo);
        QFETCH(QString, press);
        QFETCH(QString, defaultCaption);
        QFETCH(int, expected);

        MessageRequest r;
        r.icon = MessageIcon(icon);
        r.title = QStringLiteral("Atenção");
        r.text = QStringLiteral("Realmente deseja calcular o Anexo16?");
        r.buttons = buttons;
        r.defaultButton = DialogButton(defaultButton);
        // An empty labelYes in a row means no relabelling, so the box keeps its standard captions.
        if (!labelYes.isEmpty())
            r.labels = {{DialogButton::Yes, labelYes}, {DialogButton::No, labelNo}};

        QString title, text, defaultText;
        QStringList captions;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        // Everything is read, and a button pressed, while the box is open, because message() only
        // returns after the box closes.
        whenModalShown([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            // A modal that is not a QMessageBox is closed so that message() returns and the
            // comparisons below fail, instead of the test waiting forever.
            if (!box) {
                w->close();
                return;
            }
            title = box->windowTitle();
            text = box->text();
            shownIcon = box->icon();
            defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
            QAbstractButton *target = nullptr;
            for (QAbstractButton *b : box->buttons()) {
                captions << b->text();
                if (b->text() == press)
                    target = b;
            }
            // When no caption matches, the first button is clicked anyway to end the modal loop.
            // The captions.contains check below then reports the shown captions.
            if (target)
                target->click();
            else
                box->buttons().first()->click();
        });
        // Blocks in the box's modal loop. The poll scheduled above runs inside that loop.
        const DialogButton answer = QtInteraction().message(r);
        QCOMPARE(title, QStringLiteral("Atenção"));
        QCOMPARE(text, QStringLiteral("Realmente deseja calcular o Anexo16?"));
        // Each MessageIcon maps to the QMessageBox icon expected on screen; Error is shown as
        // Critical.
        const QMap<int, QMessageBox::Icon> icons{
            {int(MessageIcon::Question), QMessageBox::Question},
            {int(MessageIcon::Warning), QMessageBox::Warning},
            {int(MessageIcon::Error), QMessageBox::Critical}};
        QCOMPARE(shownIcon, icons.value(icon));
        // One shown button per requested button: the box adds none of its own.
        QCOMPARE(captions.size(), buttons.size());
        QVERIFY2(captions.contains(press), qPrintable(captions.join(QLatin1Char(','))));
        QCOMPARE(defaultText, defaultCaption);
        QCOMPARE(int(answer), expected);
    }

    void escapeGivesTheDeclaredButton_data()
    {
        QTest::addColumn<int>("escape");   // MessageRequest::escapeButton
        QTest::addColumn<int>("expected"); // what Esc gives
        // An option's box declares its default as the escape button ("&Inicial" is Yes).
        QTest::newRow("declared: Yes") << int(DialogButton::Yes) << int(DialogButton::Yes);
        QTest::newRow("declared: No") << int(DialogButton::No) << int(DialogButton::No);
    }

    // Both rows declare Yes as the default, so only the "declared: No" row shows that Esc follows
    // escapeButton rather than defaultButton.
    void escapeGivesTheDeclaredButton()
    {
        QFETCH(int, escape);
        QFETCH(int, expected);
        MessageRequest r;
        r.icon = MessageIcon::Question;
        r.title = QStringLiteral("Previsão de receita?");
        r.text = QStringLiteral("Considerar a Previsão de receita?");
        r.buttons = Buttons::YesNo;
        r.defaultButton = DialogButton::Yes;
        r.escapeButton = DialogButton(escape);
        r.labels = {{DialogButton::Yes, QStringLiteral("&Inicial")},
                    {DialogButton::No, QStringLiteral("&Atualizada")}};
        // Esc goes to the box itself. It is the only way this dialog closes here.
        whenModalShown([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
        QCOMPARE(int(QtInteraction().message(r)), expected);
    }

    void inputBox()
    {
        QString shownDefault;
        whenModalShown([&](QWidget *w) {
            auto *dialog = qobject_cast<QInputDialog *>(w);
            QVERIFY(dialog);
            // Read before the value is replaced, to check that the default text was shown.
            shownDefault = dialog->textValue();
            dialog->setTextValue(QStringLiteral("31/12/2024"));
            dialog->accept();
        });
        const auto typed
            = QtInteraction().input(QStringLiteral("Data"), QStringLiteral("Informe a data:"),
                                    QStringLiteral("01/01/2024"));
        QCOMPARE(shownDefault, QStringLiteral("01/01/2024"));
        QCOMPARE(typed, std::optional<QString>(QStringLiteral("31/12/2024")));

        // Reject stands for Cancel, which must give an empty optional rather than an empty string.
        whenModalShown([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        QCOMPARE(QtInteraction().input(QStringLiteral("Data"), QString(), QString()),
                 std::optional<QString>());
    }

    void chooseRow()
    {
        QString title;
        whenModalShown([&](QWidget *w) {
            title = w->windowTitle();
            // The table is found by its object name "lista". A missing table fails here instead of
            // crashing below.
            auto *table = w->findChild<QTableWidget *>(QStringLiteral("lista"));
            QVERIFY(table);
            QCOMPARE(table->rowCount(), 3);
            // Row 2 is selected and the dialog accepted, so chooseRow must return the selected
            // row's index, 2.
            table->selectRow(2);
            qobject_cast<QDialog *>(w)->accept();
        });
        const int row = QtInteraction().chooseRow({QStringLiteral("Grupos"),
                                                   {"Código", "Nome"},
                                                   {{"1", "A"}, {"2", "B"}, {"3", "C"}},
                                                   0});
        QCOMPARE(title, QStringLiteral("Grupos"));
        QCOMPARE(row, 2);
    }

    void fileFilters()
    {
        // A "name|pattern" pair becomes Qt's "name (pattern)". Pairs are joined with ";;" and
        // "*.*" becomes "*". A filter already in Qt form passes through unchanged.
        QCOMPARE(qtFileFilter(QStringLiteral("Vestrani Relatorio|*.RTM")),
                 QStringLiteral("Vestrani Relatorio (*.RTM)"));
        QCOMPARE(qtFileFilter(QStringLiteral("PDF|*.pdf|Todos|*.*")),
                 QStringLiteral("PDF (*.pdf);;Todos (*)"));
        QCOMPARE(qtFileFilter(QStringLiteral("Imagens (*.png *.jpg)")),
                 QStringLiteral("Imagens (*.png *.jpg)"));
    }

    // Last: Qt's Portuguese texts, as the program loads them, label the buttons the module does
    // not relabel.
    void standardButtonsInPortuguese()
    {
        // Installed translations remain in effect for the rest of the process, which is why this
        // slot runs last.
        QVERIFY2(installQtTranslations(*QCoreApplication::instance()),
                 "qtbase_pt_BR missing: install the package qt6-translations-l10n");
        MessageRequest r;
        r.icon = MessageIcon::Question;
        r.title = QStringLiteral("Atenção");
        r.text = QStringLiteral("Continuar?");
        r.buttons = Buttons::YesNoCancel;
        QStringList captions;
        whenModalShown([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            for (QAbstractButton *b : box->buttons())
                captions << b->text();
            // No is clicked by role because its caption is now translated.
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(QtInteraction().message(r), DialogButton::No);
        // Sorting makes the comparison independent of the order in which the box lays out its
        // buttons.
        captions.sort();
        QCOMPARE(captions, (QStringList{"&Não", "&Sim", "Cancelar"}));
    }
};

QTEST_MAIN(TestQtInteraction)
#include "tst_qtinteraction.moc"
