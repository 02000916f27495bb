// SPDX-License-Identifier: GPL-3.0-or-later

// The Portuguese messages shown for run-time and database errors.

#include "errortranslation.h"

#include <QtTest>

using namespace tessela;

// Checks three translators. AppExceptionRules maps one run-time text to an optional message.
// DatabaseErrorRules returns one message per rule that holds, falling back to a single one. Free
// functions classify a server text and build the message for a failed run.
class tst_ErrorTranslation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appException_data();
    void appException();
    void structureError();
    void emptyTextShowsNothing();
    void databaseRules_data();
    void databaseRules();
    void blockedDatabase();
    void lockConflicts_data();
    void lockConflicts();
    void databaseFailures_data();
    void databaseFailures();
};

// Texts are matched by phrase. "Key violation" alone and inside a longer text give different
// messages, the longer one appending the original. In range errors, the value and upper bound are
// shown with '%', and only 'PercConsumo' is renamed.
void tst_ErrorTranslation::appException_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("shown");
    QTest::newRow("key violation alone")
        << "Key violation"
        << "Não foi possível inserir este Registro. Violação de Chave!!";
    QTest::newRow("key violation inside a text") << "Key violation. Duplicate key"
                                                 << "Violação de chave primária! Código já existe! "
                                                    "Verifique! \nKey violation. Duplicate key";
    QTest::newRow("master detail")
        << "Master has detail records. Cannot delete or modify."
        << "Não é possivel deletar este registro.\nEstá sendo utilizado em outro(s) "
           "cadastro(s).\n\nVerifique e tente novamente...";
    QTest::newRow("date") << "'31/02/2024' is not a valid date"
                          << "Data inválida, favor redigitá-la.";
    QTest::newRow("must have a value") << "Field 'NOME' must have a value"
                                       << "O Campo 'NOME' deve ser preenchido!!";
    QTest::newRow("locked")
        << "Record locked by another user. Table: DESPES"
        << "Acesso ao registro foi negado.\n\nO mesmo esta em uso por outro usuário.\n\n"
           "Verifique, ou tente mais tarde.";
    QTest::newRow("deleted") << "Record/Key deleted"
                             << "Este registro foi excluído por outro usuário!!";
    QTest::newRow("value required") << "Field value required. Field: CODRE"
                                    << "O Campo CODRE deve ser preenchido!!";
    QTest::newRow("closed dataset") << "Cannot perform this operation on a closed dataset"
                                    << "Um Arquivo utilizado por esta janela não está Aberto!!";
    QTest::newRow("printer") << "There is no default printer currently selected"
                             << "ATENÇÃO! Não existe impressora instala ou definida como padrão.";
    QTest::newRow("table") << "Table does not exist. File: FRESPA.DB"
                           << "O Arquivo não existe. -> FRESPA.DB";
    QTest::newRow("edit mode") << "Dataset not in edit or insert mode"
                               << "O Arquivo não está em modo edição ou inserção!!";
    QTest::newRow("focus") << "Cannot focus a disabled or invisible window"
                           << "Não é possível focar uma janela invisível ou inexistente!!";
    QTest::newRow("empty dataset") << "Cannot perform this operation on an empty dataset"
                                   << "Operação inválida em uma tabela vazia!!";
    QTest::newRow("circular") << "Circular datalinks are not allowed"
                              << "Ocorreu um Circular Datalink!!";
    QTest::newRow("float") << "'1,2,3' is not a valid floating point value"
                           << "Número inválido favor redigitá-lo!";
    QTest::newRow("input value")
        << "Invalid input value. Use escape key to abandon changes"
        << "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para "
           "retornar o conteúdo anterior";
    QTest::newRow("range, renamed field")
        << "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"
        << "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  "
           "deve estar entre  "
           "<0>  e  <100%>";
    QTest::newRow("range")
        << "-1 is not a valid value for field 'QTDE'. The allowed range is 1 to 9"
        << "O Valor Informado de: <-1%> é Inválido!!  O Valor do Campo  <QTDE>  deve estar entre  "
           "<1>  e  <9%>";
    // An unrecognised text still yields a message: a generic notice, followed by the original text
    // as the technical detail.
    QTest::newRow("unrecognised")
        << "Access violation at address 0040"
        << "Ocorreu um erro inesperado. A operação foi interrompida; se o erro se repetir, "
           "informe o detalhe técnico abaixo ao suporte.\n\nDetalhe técnico: Access violation "
           "at address 0040";
}

// Every row must give a message, each of kind Information.
void tst_ErrorTranslation::appException()
{
    QFETCH(QString, error);
    QFETCH(QString, shown);
    const auto m = AppExceptionRules().translate(error);
    QVERIFY(m.has_value());
    QCOMPARE(m->text, shown);
    QCOMPARE(m->kind, UserMessage::Kind::Information);
}

// The field name is quoted, and the table is taken from the text before the colon. downloadSite is
// appended as the last sentence.
void tst_ErrorTranslation::structureError()
{
    AppExceptionRules rules;
    rules.downloadSite = QStringLiteral("exemplo.invalid/tabdef");
    // "Field" in another sense and "not found" in any case still take the structure rule.
    const auto m = rules.translate(QStringLiteral("CADCLI: Field 'PCASP' not found"));
    QVERIFY(m.has_value());
    QCOMPARE(m->title, QStringLiteral("ERRO DE ESTRUTURA"));
    QCOMPARE(
        m->text,
        QStringLiteral(
            "O Campo \"PCASP\" não foi encontrado na tabela CADCLI!! \nAtualize a estrutura dos "
            "arquivos!!!\nComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
            "Dados\" - \"Correção da Estrutura\"!!!\n\nAs definições de tabelas (TABDEF) "
            "atualizadas "
            "estão disponíveis para download em exemplo.invalid/tabdef."));
    const auto other = rules.translate(QStringLiteral("Fieldset NOT FOUND"));
    QVERIFY(other.has_value());
    QCOMPARE(other->title, QStringLiteral("ERRO DE ESTRUTURA"));
}

// An empty text gives no message at all, unlike an unrecognised one.
void tst_ErrorTranslation::emptyTextShowsNothing()
{
    QVERIFY(!AppExceptionRules().translate(QString()).has_value());
}

// Matching rules write the server's text in capitals after the "Atenção!!! \n\n" heading, while
// the deadlock rule keeps its case. With no rule, one fallback message is "Ocorreram
// Problemas...\n" plus the text. For the foreign key, only the constraint name is kept.
void tst_ErrorTranslation::databaseRules_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("shown");
    const QString a = QStringLiteral("Atenção!!! \n\n");
    QTest::newRow("primary key of the template table")
        << "violation of PRIMARY or UNIQUE KEY constraint \"PK_RB_RELATORIOS\" on table "
           "\"RB_RELATORIOS\""
        << QStringList{
               a
               + "Violação de Chave Primária! Registro já Existe...\n\nA Operação será cancelada.\n"
                 "VIOLATION OF PRIMARY OR UNIQUE KEY CONSTRAINT \"PK_RB_RELATORIOS\" ON TABLE "
                 "\"RB_RELATORIOS\""};
    QTest::newRow("foreign key with detail")
        << "violation of FOREIGN KEY constraint \"FK_DESPES_DESDIS\" on table \"DESPES\""
        << QStringList{
               a
               + "Existem Registros que dependem do Registro que você está tentando alterar ou "
                 "excluir...\n"
                 "A Operação será cancelada.\n\n Erro de chave estrangeira:\nFK_DESPES_DESDIS\""};
    QTest::newRow("deadlock")
        << "deadlock\nupdate conflicts with concurrent update"
        << QStringList{"Ocorreram Problemas com conflito de transação! \n\nTente novamente! Se "
                       "persistir o problema entre em contato com seu representante ou suporte "
                       "técnico, informando o problema abaixo.\n\nDescrição do problema: \n"
                       "deadlock\nupdate conflicts with concurrent update"};
    // "unique index" triggers the key message and "Column unknown" the field message. Both are
    // returned, the key message first.
    QTest::newRow("two rules hold")
        << "Column unknown\nNOME, unique index x"
        << QStringList{a
                           + "Violação de Chave Primária! Registro já Existe...\n\nA Operação será "
                             "cancelada.\nCOLUMN "
                             "UNKNOWN\nNOME, UNIQUE INDEX X",
                       a
                           + "Campo não encontrado na Tabela do Banco de Dados...\nEfetuar "
                             "Atualização do TABDEF...\n\n"
                             "Pode ser Necessário Atualizar o Banco do Exercicio Anterior\n\nErro "
                             "Campo Não Encontrado:"
                             "COLUMN UNKNOWN\nNOME, UNIQUE INDEX X"};
    QTest::newRow("a table the database lacks")
        << "Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-TABGRUPO"
        << QStringList{a
                       + "Tabela não encontrada no Banco de Dados...\nEfetuar "
                         "Atualização do TABDEF...\n\nPode ser Necessário Atualizar o Banco do "
                         "Exercicio Anterior\n\nErro Tabela Não Encontrada:DYNAMIC SQL ERROR\n"
                         "-SQL ERROR CODE = -204\n-TABLE UNKNOWN\n-TABGRUPO"};
    QTest::newRow("none") << "connection lost"
                          << QStringList{"Ocorreram Problemas...\nconnection lost"};
}

void tst_ErrorTranslation::databaseRules()
{
    QFETCH(QString, error);
    QFETCH(QStringList, shown);
    QStringList texts;
    // Texts are collected in the order translate returns them, so the expected list's order
    // matters.
    for (const UserMessage &m : DatabaseErrorRules().translate(error))
        texts.append(m.text);
    QCOMPARE(texts, shown);
}

// The callback is called once per translate. A block naming a user gives a message with that user
// and note, ending with "Erro:" and the server's text. An empty block leaves the text unchanged. A
// failed read (nullopt) makes the rule not count, so the fallback message shows.
void tst_ErrorTranslation::blockedDatabase()
{
    const QString error
        = QStringLiteral("exception 1\nOperação não permitida, banco de dados bloqueado!");
    int reads = 0;
    DatabaseErrorRules blocked([&]() -> std::optional<DatabaseBlock> {
        ++reads;
        return DatabaseBlock{QStringLiteral("S"), QStringLiteral("ANA"),
                             QStringLiteral("Fechamento")};
    });
    const auto shown = blocked.translate(error);
    QCOMPARE(reads, 1);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, QStringLiteral("Erro"));
    QCOMPARE(
        shown.first().text,
        QStringLiteral(
            "Atenção!!! \n\nOperação não permitida, banco de dados bloqueado para manutenção!\n\nA "
            "Operação será cancelada.\n\nUsuário responsável pelo bloqueio: ANA\nMensagem do "
            "usuário: Fechamento\n\nErro:")
            + error);

    DatabaseErrorRules notBlocked([] { return std::optional<DatabaseBlock>(DatabaseBlock{}); });
    QCOMPARE(notBlocked.translate(error).first().text, error);

    // When the separate connection fails, the rule does not count and the fallback shows.
    DatabaseErrorRules unreachable([] { return std::optional<DatabaseBlock>(); });
    QCOMPARE(unreachable.translate(error).first().text,
             QStringLiteral("Ocorreram Problemas...\n") + error);
}

// Any of the three lock phrases marks a conflict. A key violation does not, nor a column error,
// even one that mentions "LOCKED".
void tst_ErrorTranslation::lockConflicts_data()
{
    QTest::addColumn<QString>("serverText");
    QTest::addColumn<bool>("conflict");
    QTest::newRow("waited past the lock time-out")
        << "lock time-out on wait transaction\ndeadlock\nupdate conflicts with concurrent update"
           "\nconcurrent transaction number is 1234"
        << true;
    QTest::newRow("no wait") << "lock conflict on no wait transaction\ndeadlock" << true;
    QTest::newRow("update conflict alone") << "update conflicts with concurrent update" << true;
    QTest::newRow("a key violation") << "violation of PRIMARY or UNIQUE KEY constraint "
                                        "\"PK_FRESPA\" on table \"FRESPA\""
                                     << false;
    QTest::newRow("a column unknown") << "Column unknown\nLOCKED" << false;
}

// A lock conflict shows the locked-record message, which says nothing of the server's text.
void tst_ErrorTranslation::lockConflicts()
{
    QFETCH(QString, serverText);
    QFETCH(bool, conflict);
    QCOMPARE(isLockConflict(serverText), conflict);
    // The message is fixed, whatever the server wrote. It is the same text AppExceptionRules gives
    // for a locked record, with kind Warning.
    const UserMessage shown = lockConflictMessage();
    QCOMPARE(shown.kind, UserMessage::Kind::Warning);
    QCOMPARE(shown.text,
             AppExceptionRules().translate(QStringLiteral("Record locked by another user"))->text);
    QVERIFY(shown.text.contains(QStringLiteral("em uso por outro usuário")));
}

// kind is stored as int to fit a QTest column. Five connection texts map to connectionLostMessage.
// Missing column or table gives title "Erro", a lock conflict gives Warning titled "Atenção", and
// anything else keeps the server's text under "Erro na Base de Dados".
void tst_ErrorTranslation::databaseFailures_data()
{
    QTest::addColumn<QString>("serverText");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("begins"); // empty: the server's text unchanged

    const int error = int(UserMessage::Kind::Error);
    const QString lost = connectionLostMessage().text;
    QTest::newRow("the server closed the connection")
        << "Error reading data from the connection." << error << "Erro na Base de Dados" << lost;
    QTest::newRow("a write to a cut connection")
        << "Error writing data to the connection.\n-send_packet/send" << error
        << "Erro na Base de Dados" << lost;
    QTest::newRow("the server shut down") << "connection shutdown\n-Database is shutdown." << error
                                          << "Erro na Base de Dados" << lost;
    QTest::newRow("no server to answer")
        << "Unable to complete network request to host \"localhost\".\n-Failed to establish a "
           "connection."
        << error << "Erro na Base de Dados" << lost;
    QTest::newRow("a dead attachment") << "invalid database handle (no active connection)" << error
                                       << "Erro na Base de Dados" << lost;
    QTest::newRow("a column the database lacks")
        << "Dynamic SQL Error\n-SQL error code = -206\n-Column unknown\n-G.NOME" << error << "Erro"
        << "Atenção!!! \n\nCampo não encontrado na Tabela do Banco de Dados...";
    QTest::newRow("a table the database lacks")
        << "Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-TABGRUPO" << error << "Erro"
        << "Atenção!!! \n\nTabela não encontrada no Banco de Dados...";
    QTest::newRow("a lock conflict")
        << "lock conflict on no wait transaction" << int(UserMessage::Kind::Warning) << "Atenção"
        << lockConflictMessage().text;
    QTest::newRow("anything else") << "arithmetic exception, numeric overflow" << error
                                   << "Erro na Base de Dados" << QString();
}

// A database failure met by a run: the lost connection, the missing structure and the lock
// conflict are said in Portuguese; any other text is shown as the server wrote it.
void tst_ErrorTranslation::databaseFailures()
{
    QFETCH(QString, serverText);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, begins);
    const UserMessage shown = databaseFailureMessage(serverText);
    QCOMPARE(int(shown.kind), kind);
    QCOMPARE(shown.title, title);
    if (begins.isEmpty())
        QCOMPARE(shown.text, serverText);
    else
        QVERIFY2(shown.text.startsWith(begins), qPrintable(shown.text));
    // isConnectionLost must hold exactly for the rows whose expected text is the lost-connection
    // message.
    QCOMPARE(isConnectionLost(serverText), begins == connectionLostMessage().text);
    // Only the structure messages are titled "Erro"; they end with the server's text in capitals,
    // which names the column or table.
    QCOMPARE(isMissingStructure(serverText), shown.title == QLatin1String("Erro"));
    if (isMissingStructure(serverText))
        QVERIFY(shown.text.endsWith(asciiUpper(serverText)));
}

QTEST_GUILESS_MAIN(tst_ErrorTranslation)
#include "tst_errortranslation.moc"
