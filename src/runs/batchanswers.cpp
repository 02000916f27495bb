// SPDX-License-Identifier: GPL-3.0-or-later

#include "batchanswers.h"

namespace tessela::runs {

namespace {

bool isYes(const QString &value)
{
    static const QStringList yes{QStringLiteral("sim"), QStringLiteral("s"), QStringLiteral("yes"),
                                 QStringLiteral("inicial"), QStringLiteral("analitico")};
    return yes.contains(value.toLower());
}

} // namespace

const QList<AnswerKey> &answerKeys()
{
    static const QList<AnswerKey> keys{
        {QStringLiteral("previsao"),
         QStringLiteral("Previsão de receita"),
         QStringLiteral("previsão da receita: inicial ou atualizada"),
         QStringLiteral("inicial"),
         {QStringLiteral("inicial"), QStringLiteral("atualizada")}},
        {QStringLiteral("transferencias"),
         QStringLiteral("Transf"),
         QStringLiteral("incluir as transferências (interferências) financeiras"),
         QStringLiteral("sim"),
         {QStringLiteral("sim"), QStringLiteral("nao")}},
        {QStringLiteral("modo"),
         QStringLiteral("Anal"),
         QStringLiteral("demonstrativo analítico ou sintético"),
         QStringLiteral("analitico"),
         {QStringLiteral("analitico"), QStringLiteral("sintetico")}},
        {QStringLiteral("orgao"),
         QStringLiteral("Órgão"),
         QStringLiteral("agrupar por órgão"),
         QStringLiteral("nao"),
         {QStringLiteral("sim"), QStringLiteral("nao")}},
        {QStringLiteral("orgaos"),
         QStringLiteral("ORGÃOS de sua Entidade"),
         QStringLiteral("órgãos do Anexo 11: 1 pelos 2 primeiros dígitos da unidade, 2 pelos 4"),
         QStringLiteral("1"),
         {QStringLiteral("1"), QStringLiteral("2")}},
        {QStringLiteral("titulo"),
         QStringLiteral("Título"),
         QStringLiteral("título do demonstrativo (texto)"),
         QString(),
         {}},
        {QStringLiteral("assinaturas"),
         QStringLiteral("Definir Assinaturas"),
         QStringLiteral(
             "definir as assinaturas agora (sim interrompe: defina-as na janela Assinaturas)"),
         QStringLiteral("nao"),
         {QStringLiteral("sim"), QStringLiteral("nao")}},
        {QStringLiteral("recalcular"),
         QStringLiteral("calcular o Anexo"),
         QStringLiteral("recalcular o arquivo de trabalho dos Anexos 16 e 17 antes de imprimir "
                        "(descarta os valores digitados)"),
         QStringLiteral("nao"),
         {QStringLiteral("sim"), QStringLiteral("nao")}},
        {QStringLiteral("descartar_ajustes"),
         QStringLiteral("Apurar Restos"),
         QStringLiteral("restos --apurar: descartar as retiradas da inscrição feitas à mão desde a "
                        "última apuração"),
         QStringLiteral("nao"),
         {QStringLiteral("sim"), QStringLiteral("nao")}},
        {QStringLiteral("data_diario"),
         QString(),
         QStringLiteral("imprimir a data de finalização do diário"),
         QStringLiteral("nao"),
         {QStringLiteral("sim"), QStringLiteral("nao")}},
    };
    return keys;
}

QString BatchInteraction::keysHelp()
{
    QString text;
    for (const AnswerKey &k : answerKeys())
        text += QStringLiteral("  %1 %2 (%3; padrão: %4)\n")
                    .arg(k.key.leftJustified(15), k.description,
                         k.values.isEmpty() ? QStringLiteral("texto")
                                            : k.values.join(QLatin1Char('|')),
                         k.defaultValue.isEmpty() ? QStringLiteral("o texto proposto")
                                                  : k.defaultValue);
    return text;
}

bool BatchInteraction::setAnswer(const QString &key, const QString &value, QString *error)
{
    for (const AnswerKey &k : answerKeys()) {
        if (k.key != key.toLower())
            continue;
        const QString v = k.values.isEmpty() ? value : value.toLower();
        if (!k.values.isEmpty() && !k.values.contains(v)) {
            if (error)
                *error = QStringLiteral("valor inválido para %1: %2 (aceitos: %3)")
                             .arg(k.key, value, k.values.join(QLatin1Char('|')));
            return false;
        }
        m_answers[k.key] = v;
        return true;
    }
    if (error)
        *error = QStringLiteral("chave de resposta desconhecida: ") + key;
    return false;
}

bool BatchInteraction::parseAnswer(const QString &pair, QString *error)
{
    const qsizetype eq = pair.indexOf(QLatin1Char('='));
    if (eq <= 0) {
        if (error)
            *error = QStringLiteral("--answer espera CHAVE=VALOR: ") + pair;
        return false;
    }
    return setAnswer(pair.left(eq).trimmed(), pair.mid(eq + 1).trimmed(), error);
}

QString BatchInteraction::answer(const QString &key) const
{
    if (m_answers.contains(key))
        return m_answers.value(key);
    for (const AnswerKey &k : answerKeys())
        if (k.key == key)
            return k.defaultValue;
    return {};
}

const AnswerKey *BatchInteraction::keyFor(const QString &title) const
{
    for (const AnswerKey &k : answerKeys())
        if (!k.titleContains.isEmpty() && title.contains(k.titleContains, Qt::CaseInsensitive))
            return &k;
    return nullptr;
}

void BatchInteraction::write(const QString &kind, const QString &title, const QString &text,
                             const QString &answer)
{
    QString line = QLatin1Char('[') + kind + QStringLiteral("] ") + title.trimmed()
                   + QStringLiteral(": ")
                   + QString(text).replace(QLatin1Char('\n'), QLatin1String(" / "));
    if (!answer.isEmpty())
        line += QStringLiteral(" -> ") + answer;
    std::fprintf(m_out, "%s\n", line.toUtf8().constData());
    std::fflush(m_out);
}

DialogButton BatchInteraction::message(const MessageRequest &request)
{
    DialogButton button = request.defaultButton != DialogButton::None ? request.defaultButton
                          : request.buttons.isEmpty()                 ? DialogButton::Ok
                                                                      : request.buttons.first();
    const bool yesNo
        = request.buttons.contains(DialogButton::Yes) && request.buttons.contains(DialogButton::No);
    if (yesNo && request.title.contains(QLatin1String("PUBLICAR WEB"))) {
        button = m_publish ? DialogButton::Yes : DialogButton::No;
    } else if (yesNo) {
        // The key by the box title, else by its text (Anexo 12 asks about "TRANSF. FINANCEIRAS"
        // in a box titled "Atenção").
        const AnswerKey *k = keyFor(request.title);
        if (!k)
            k = keyFor(request.text);
        // Yes is the key's first value ("inicial", "sim", "1"), or a word meaning yes.
        if (k) {
            const QString a = answer(k->key);
            button = isYes(a) || a == k->values.value(0) ? DialogButton::Yes : DialogButton::No;
        }
    }
    const QString shown = request.labels.value(button, dialogButtonName(button));
    write(messageIconName(request.icon), request.title, request.text,
          request.buttons.size() > 1 ? shown : QString());
    return button;
}

std::optional<QString> BatchInteraction::input(const QString &title, const QString &prompt,
                                               const QString &defaultText)
{
    QString value = defaultText;
    if (const AnswerKey *k = keyFor(title + QLatin1Char(' ') + prompt);
        k && m_answers.contains(k->key))
        value = m_answers.value(k->key);
    write(QStringLiteral("input"), title, prompt, value);
    return value;
}

QString BatchInteraction::openFile(const FileRequest &request)
{
    write(QStringLiteral("open"), request.title, request.filter, QStringLiteral("cancelado"));
    return {};
}

QString BatchInteraction::saveFile(const FileRequest &request)
{
    write(QStringLiteral("save"), request.title, request.filter, QStringLiteral("cancelado"));
    return {};
}

int BatchInteraction::chooseRow(const ListRequest &request)
{
    write(QStringLiteral("list"), request.title, QString(), QStringLiteral("cancelado"));
    return -1;
}

} // namespace tessela::runs
