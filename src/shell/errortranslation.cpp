// SPDX-License-Identifier: GPL-3.0-or-later

#include "errortranslation.h"

#include "interaction.h"
#include "unexpectederror.h"

namespace tessela {

namespace {

// An information box titled "Informação"; nearly every AppExceptionRules rule answers through it,
// so those translations show the information icon.
UserMessage dialog(const QString &text)
{
    return {UserMessage::Kind::Information, QStringLiteral("Informação"), text};
}

// The message for a record another user holds (the locked-record rule, and the lock conflicts
// of the database server).
QString lockedRecordText()
{
    // Shared by the "Record locked by another user" rule of AppExceptionRules and by
    // lockConflictMessage, so both kinds of lock show the same words.
    return QStringLiteral(
        "Acesso ao registro foi negado.\n\nO mesmo esta em uso por outro usuário.\n\n"
        "Verifique, ou tente mais tarde.");
}

// An error box titled "Erro", the kind every DatabaseErrorRules rule uses except the deadlock
// warning.
UserMessage errorBox(const QString &text)
{
    return {UserMessage::Kind::Error, QStringLiteral("Erro"), text};
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The text after a marker and the blank that follows it.
QString after(const QString &text, QLatin1String marker)
{
    const qsizetype at = text.indexOf(marker);
    // The extra 1 skips the blank after the marker: for "Table does not exist. File: X.DB" with
    // marker "File:" the result is "X.DB". A missing marker gives an empty string, so the message
    // ends without a name.
    return at < 0 ? QString() : text.mid(at + marker.size() + 1);
}

// A column or a table the database lacks, from the upper-cased server text; the table's message
// is the column's counterpart.
std::optional<UserMessage> missingStructure(const QString &upper)
{
    // Expects the text already upper-cased, so the fragments are matched whatever case the server
    // used; the whole upper-cased server text is appended to the message after the advice.
    const QString advice = QStringLiteral(
        "...\nEfetuar Atualização do TABDEF...\n\nPode ser Necessário Atualizar o Banco do "
        "Exercicio Anterior\n\n");
    const QString attention = QStringLiteral("Atenção!!! \n\n");
    // The column test comes first, so a text naming both an unknown column and an unknown table
    // gets the column message only.
    if (upper.contains(QLatin1String("COLUMN UNKNOWN")))
        return errorBox(attention
                        + QStringLiteral("Campo não encontrado na Tabela do Banco de Dados")
                        + advice + QStringLiteral("Erro Campo Não Encontrado:") + upper);
    if (upper.contains(QLatin1String("TABLE UNKNOWN")))
        return errorBox(attention + QStringLiteral("Tabela não encontrada no Banco de Dados")
                        + advice + QStringLiteral("Erro Tabela Não Encontrada:") + upper);
    return std::nullopt;
}

// Example: "CADCLI: Field 'XYZ' not found" gives fieldAt 8; table is left(6), "CADCLI", without
// the ": " before "Field"; the quote search starts at 13 and finds 14, the closing quote is at 18,
// so field is "XYZ".
UserMessage structureError(const QString &e, const QString &site)
{
    const qsizetype fieldAt = e.indexOf(QLatin1String("Field"));
    // The max keeps the length from going negative when "Field" sits in the first two characters.
    const QString table = e.left(std::max<qsizetype>(0, fieldAt - 2));
    QString field;
    const qsizetype open = e.indexOf(QLatin1Char('\''), fieldAt + 6 - 1);
    if (open >= 0) {
        const qsizetype close = e.indexOf(QLatin1Char('\''), open + 1);
        // Without a closing quote the field stays empty and the message shows "".
        if (close > open)
            field = e.mid(open + 1, close - open - 1);
    }
    const QString text
        = QStringLiteral("O Campo ") + quoted(field)
          + QStringLiteral(" não foi encontrado na tabela ") + table + QStringLiteral("!! ")
          + QLatin1Char('\n') + QStringLiteral("Atualize a estrutura dos arquivos!!!")
          + QLatin1Char('\n') + QStringLiteral("Como: ")
          + quoted(QStringLiteral("Módulo Principal")) + QStringLiteral("- Menu ")
          + quoted(QStringLiteral("Utilitarios")) + QLatin1Char('-')
          + quoted(QStringLiteral("Correção da Base de Dados")) + QStringLiteral(" - ")
          + quoted(QStringLiteral("Correção da Estrutura")) + QStringLiteral("!!!")
          + QStringLiteral("\n\n")
          + QStringLiteral("As definições de tabelas (TABDEF) atualizadas estão disponíveis para "
                           "download em ")
          + site + QLatin1Char('.');
    return {UserMessage::Kind::Information, QStringLiteral("ERRO DE ESTRUTURA"), text};
}

// Example: "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100" gives
// value "150", field "Percentual de Consumo", minimum "0" and maximum "100". Only called once the
// fragment is known to be present.
UserMessage invalidValue(const QString &e)
{
    static const QLatin1String fragment("is not a valid value for field");
    static const QLatin1String range(". The allowed range is");
    const qsizetype at = e.indexOf(fragment);
    const QString value = e.left(at).trimmed();
    const QString rest = e.mid(at + fragment.size());
    const qsizetype rangeAt = rest.indexOf(range);
    // Without the range sentence the rest of the text after the fragment is taken as the field,
    // and both bounds stay empty.
    QString field = (rangeAt < 0 ? rest : rest.left(rangeAt)).trimmed();
    // Only a name wrapped in single quotes at both ends loses them.
    if (field.size() >= 2 && field.startsWith(QLatin1Char('\''))
        && field.endsWith(QLatin1Char('\'')))
        field = field.mid(1, field.size() - 2);
    // Only these two field names get a Portuguese label; any other name is shown as the server
    // wrote it.
    if (field == QLatin1String("PercConsumo"))
        field = QStringLiteral("Percentual de Consumo");
    else if (field == QLatin1String("PercPerda"))
        field = QStringLiteral("Percentual da Perda");
    QString minimum, maximum;
    if (rangeAt >= 0) {
        const QString bounds = rest.mid(rangeAt + range.size());
        // The first "to" after the range sentence splits the bounds; whatever follows it, trimmed,
        // is the maximum.
        const qsizetype to = bounds.indexOf(QLatin1String("to"));
        minimum = (to < 0 ? bounds : bounds.left(to)).trimmed();
        maximum = to < 0 ? QString() : bounds.mid(to + 2).trimmed();
    }
    // The "%" after the value and after the maximum is always written, whatever the field.
    return dialog(QStringLiteral("O Valor Informado de: <") + value
                  + QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + field
                  + QStringLiteral(">  deve estar entre  <") + minimum + QStringLiteral(">  e  <")
                  + maximum + QStringLiteral("%>"));
}

} // namespace

bool isLockConflict(const QString &serverText)
{
    // Upper-cased so the fragments match whatever case the server used.
    const QString upper = asciiUpper(serverText);
    for (const char *fragment :
         {"LOCK CONFLICT", "LOCK TIME-OUT", "DEADLOCK", "UPDATE CONFLICTS WITH CONCURRENT UPDATE"})
        if (upper.contains(QLatin1String(fragment)))
            return true;
    return false;
}

UserMessage lockConflictMessage()
{
    return {UserMessage::Kind::Warning, QStringLiteral("Atenção"), lockedRecordText()};
}

bool isConnectionLost(const QString &serverText)
{
    const QString upper = asciiUpper(serverText);
    // The client's words when the server closes the connection, the network drops it or the
    // server does not answer at all; "no active connection" once the attachment is dead.
    for (const char *fragment :
         {"ERROR READING DATA FROM THE CONNECTION", "ERROR WRITING DATA TO THE CONNECTION",
          "CONNECTION LOST TO DATABASE", "CONNECTION SHUTDOWN",
          "UNABLE TO COMPLETE NETWORK REQUEST", "NO ACTIVE CONNECTION"})
        if (upper.contains(QLatin1String(fragment)))
            return true;
    return false;
}

UserMessage connectionLostMessage()
{
    return {UserMessage::Kind::Error, QStringLiteral("Erro na Base de Dados"),
            QStringLiteral("A conexão com o servidor do banco de dados foi perdida (o servidor "
                           "parou ou a rede caiu).\n\nO que estava sendo gravado foi desfeito. "
                           "Verifique o servidor e a rede e tente novamente: a conexão será "
                           "refeita.")};
}

bool isMissingStructure(const QString &serverText)
{
    return missingStructure(asciiUpper(serverText)).has_value();
}

UserMessage databaseFailureMessage(const QString &serverText)
{
    // The order decides which message wins when a text fits more than one test: lock conflict
    // first, then lost connection, then missing structure.
    if (isLockConflict(serverText))
        return lockConflictMessage();
    if (isConnectionLost(serverText))
        return connectionLostMessage();
    if (const std::optional<UserMessage> missing = missingStructure(asciiUpper(serverText)))
        return *missing;
    // Any other text is shown exactly as the server wrote it.
    return {UserMessage::Kind::Error, QStringLiteral("Erro na Base de Dados"), serverText};
}

void showUserMessage(Interaction &interaction, const UserMessage &message)
{
    // Error and Warning map to their own icons; Information, and any other kind, shows the
    // information icon.
    const MessageIcon icon = message.kind == UserMessage::Kind::Error ? MessageIcon::Error
                             : message.kind == UserMessage::Kind::Warning
                                 ? MessageIcon::Warning
                                 : MessageIcon::Information;
    interaction.message(messageBox(icon, message.title, message.text));
}

QString asciiUpper(const QString &text)
{
    QString out = text;
    // Only a to z change, by subtracting 32 to reach A to Z; every other character stays the same,
    // so the result has the same length as the input and an index found in it is also valid in the
    // original text.
    for (QChar &c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return out;
}

std::optional<UserMessage> AppExceptionRules::translate(const QString &e) const
{
    // An empty text translates to nothing, so the caller shows no message.
    if (e.isEmpty())
        return std::nullopt;
    auto has = [&](QLatin1String fragment) {
        return e.contains(fragment);
    };
    // "Field" must match its case exactly, while "NOT FOUND" matches in any case; this rule runs
    // before every other one, so a text with both goes to the structure message.
    if (has(QLatin1String("Field")) && e.toUpper().contains(QLatin1String("NOT FOUND")))
        return structureError(e, downloadSite);
    // The exact sentence gets the short message; any other text containing "Key violation" falls
    // through to the later rule, which also shows the original text.
    if (e == QLatin1String("Key violation"))
        return dialog(
            QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"));
    if (e == QLatin1String("Master has detail records. Cannot delete or modify."))
        return dialog(QStringLiteral(
            "Não é possivel deletar este registro.\nEstá sendo utilizado em outro(s) "
            "cadastro(s).\n\nVerifique e tente novamente..."));
    if (has(QLatin1String("a valid date")))
        return dialog(QStringLiteral("Data inválida, favor redigitá-la."));
    if (has(QLatin1String("must have a value"))) {
        const qsizetype must = e.indexOf(QLatin1String("must have a value"));
        // Assumes a six-character prefix such as "Field ": "Field 'NOME' must have a value" has
        // "must" at 13, so mid(6, 6) gives "'NOME'", quotes kept. The max keeps the length from
        // going negative when "must have a value" starts within the first seven characters.
        const QString field = e.mid(6, std::max<qsizetype>(0, must - 1 - 6));
        return dialog(QStringLiteral("O Campo ") + field
                      + QStringLiteral(" deve ser preenchido!!"));
    }
    if (has(QLatin1String("Record locked by another user")))
        return dialog(lockedRecordText());
    if (e == QLatin1String("Record/Key deleted"))
        return dialog(QStringLiteral("Este registro foi excluído por outro usuário!!"));
    if (has(QLatin1String("Field value required")))
        return dialog(QStringLiteral("O Campo ") + after(e, QLatin1String("Field:"))
                      + QStringLiteral(" deve ser preenchido!!"));
    if (e == QLatin1String("Cannot perform this operation on a closed dataset"))
        return dialog(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    if (has(QLatin1String("There is no default printer currently selected")))
        return dialog(
            QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    if (has(QLatin1String("Table does not exist")))
        return dialog(QStringLiteral("O Arquivo não existe. -> ")
                      + after(e, QLatin1String("File:")));
    if (has(QLatin1String("Dataset not in edit or insert mode")))
        return dialog(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    if (has(QLatin1String("Cannot focus a disable")))
        return dialog(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    if (has(QLatin1String("empty dataset")))
        return dialog(QStringLiteral("Operação inválida em uma tabela vazia!!"));
    if (has(QLatin1String("Circular datalinks are not")))
        return dialog(QStringLiteral("Ocorreu um Circular Datalink!!"));
    if (has(QLatin1String("is not a valid floating point")))
        return dialog(QStringLiteral("Número inválido favor redigitá-lo!"));
    if (has(QLatin1String("Key violation")))
        return dialog(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \n")
                      + e);
    if (has(QLatin1String("Invalid input value.")))
        return dialog(
            QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para "
                           "retornar o conteúdo anterior"));
    if (has(QLatin1String("is not a valid value for field")))
        return invalidValue(e);
    // Anything else is a fault nobody foresaw: never an English sentence alone.
    return dialog(unexpectedErrorText(e));
}

DatabaseErrorRules::DatabaseErrorRules(BlockReader reader)
    : m_reader(std::move(reader))
{}

// Unlike AppExceptionRules, every rule that matches appends its message, so one server text can
// produce several boxes in the order written here.
QList<UserMessage> DatabaseErrorRules::translate(const QString &text) const
{
    // Each test is made on the upper-cased text, while the server's own text is what the deadlock
    // and fallback messages show.
    const QString upper = asciiUpper(text);
    // A line break and the text from the fragment up to and including the next double quote.
    auto detail = [&](QLatin1String fragment) {
        // The fragment's index comes from the upper-cased text and the quote is searched in the
        // original, which works because asciiUpper keeps every character's position. Example:
        // 'constraint "FK_ITEM" on' yields the line break and "FK_ITEM\"", up to and including the
        // closing quote; with no quote after it, the rest of the text is used. detail is only
        // called after the fragment has been found.
        const qsizetype at = upper.indexOf(fragment);
        const qsizetype quote = text.indexOf(QLatin1Char('"'), at + fragment.size());
        return QLatin1Char('\n') + (quote < 0 ? text.mid(at) : text.mid(at, quote - at + 1));
    };
    const QString attention = QStringLiteral("Atenção!!! \n\n");
    QList<UserMessage> shown;
    if (upper.contains(QLatin1String("DEADLOCK")))
        shown.append(
            {UserMessage::Kind::Warning, QStringLiteral("Atenção"),
             QStringLiteral(
                 "Ocorreram Problemas com conflito de transação! \n\nTente novamente! Se persistir "
                 "o problema entre em contato com seu representante ou suporte técnico, "
                 "informando o problema abaixo.\n\nDescrição do problema: \n")
                 + text});
    if (upper.contains(QLatin1String("VALOR_MENOR_ANULADO")))
        shown.append(errorBox(
            attention
            + QStringLiteral("Erro de checagem! Com essa alteração o valor poderá ficar negativo "
                             "devido já existir uma anulação! \nA Operação será cancelada.\n\n "
                             "Checagem:")
            + detail(QLatin1String("VALOR_MENOR_ANULADO"))));
    if (upper.contains(QLatin1String("FK_")))
        shown.append(errorBox(
            attention
            + QStringLiteral("Existem Registros que dependem do Registro que você está tentando "
                             "alterar ou excluir...\nA Operação será cancelada.\n\n Erro de chave "
                             "estrangeira:")
            + detail(QLatin1String("FK_"))));
    // This rule shows the whole upper-cased text instead of a detail.
    if (upper.contains(QLatin1String("UNIQUE INDEX")) || upper.contains(QLatin1String("PK_")))
        shown.append(errorBox(
            attention
            + QStringLiteral("Violação de Chave Primária! Registro já Existe...\n\nA Operação será "
                             "cancelada.\n")
            + upper));
    if (upper.contains(QLatin1String("MUST HAVE A VALUE")))
        shown.append(errorBox(
            attention
            + QStringLiteral("Campo de Preenchimento Obrigatório!!!\n\nFavor Informar um Valor")));
    if (const std::optional<UserMessage> missing = missingStructure(upper))
        shown.append(*missing);
    // Compared on the upper-cased text, where asciiUpper leaves accented letters unchanged; that
    // is why the literal keeps "ç" and "ã" lowercase while every other letter is upper-case.
    if (upper.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
        || upper.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        // With no reader, or when its connection fails, this rule adds nothing, and the text may
        // still fall to the generic message below.
        const std::optional<DatabaseBlock> block = m_reader ? m_reader() : std::nullopt;
        if (block) {
            if (block->bloqBanco == QLatin1String("S"))
                shown.append(errorBox(
                    attention
                    + QStringLiteral("Operação não permitida, banco de dados bloqueado para "
                                     "manutenção!\n\nA Operação será cancelada.\n\nUsuário "
                                     "responsável pelo bloqueio: ")
                    + block->bloqNome + QStringLiteral("\nMensagem do usuário: ") + block->bloqMsg
                    + QStringLiteral("\n\nErro:") + text));
            else
                shown.append(errorBox(text));
        }
    }
    // Reached only when no rule above appended anything, so translate always returns at least one
    // message.
    if (shown.isEmpty())
        shown.append(errorBox(QStringLiteral("Ocorreram Problemas...\n") + text));
    return shown;
}

} // namespace tessela
