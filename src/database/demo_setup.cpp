// SPDX-License-Identifier: GPL-3.0-or-later

// The demo municipality: parameters, entities, resource links, classification names, creditors,
// bank accounts and the opening balances of the exercise.

#include "demobuilder.h"
#include "demologo.h"

#include "cipher.h"
#include "connection.h"
#include "transaction.h"

#include <QDateTime>

namespace tessela::database {

namespace {

// The lists are UTF-8 because of the accented names, and are read with QString::fromUtf8 in pick.
const char *const FirstNames[]
    = {"Ana",      "Bruno",   "Carla",  "Daniel",  "Eduarda", "Fernando", "Gabriela",
       "Henrique", "Isabela", "João",   "Larissa", "Marcos",  "Natália",  "Otávio",
       "Patrícia", "Rafael",  "Sílvia", "Tiago",   "Vânia",   "Wagner"};
const char *const Surnames[]
    = {"Almeida",   "Barbosa", "Cardoso", "Duarte",   "Esteves",  "Ferreira",
       "Gonçalves", "Lima",    "Machado", "Nogueira", "Oliveira", "Pereira",
       "Queiroz",   "Ribeiro", "Santos",  "Teixeira", "Vieira",   "Xavier"};
const char *const CompanyWords[]
    = {"Comercial",  "Construtora", "Distribuidora", "Serviços",     "Transportes", "Papelaria",
       "Auto Peças", "Engenharia",  "Alimentos",     "Farmacêutica", "Informática", "Limpeza"};
const char *const Grantees[]
    = {"APAE de Serra das Tesselas",        "Santa Casa de Misericórdia",
       "Associação de Moradores do Centro", "Lar dos Idosos São Vicente",
       "Associação Esportiva Tesselense",   "Creche Comunitária Sol Nascente"};

// Draws an index from 0 to N - 1 with rng.between, so the list size comes from the array type.
template <std::size_t N>
QString pick(DemoRandom &rng, const char *const (&list)[N])
{
    return QString::fromUtf8(list[rng.between(0, std::int64_t(N) - 1)]);
}

} // namespace

// m_rng is seeded from options.seed. Every draw in this class goes through it, so the order of
// calls in run() shapes the data produced. opening may be null, which makes openingBalances invent
// balances instead of carrying them over.
DemoBuilder::DemoBuilder(sql::Connection &connection, sql::Transaction &tx,
                         const DemoOptions &options, const DemoExercise::Progress &progress,
                         const DemoCarryOver *opening)
    : m_connection(connection)
    , m_tx(tx)
    , m_options(options)
    , m_progress(progress)
    , m_rng(options.seed)
    , m_reference(ReferenceData::load())
    , m_year(options.year)
    , m_target(DemoExercise::commitmentTarget(options.size))
    , m_opening(opening)
{
    // About R$ 22 thousand of revenue per commitment.
    m_budget = std::int64_t(m_target) * 2200000;
}

DemoBuilder::~DemoBuilder() = default;

// The order matters. The ledger must exist before the first post. Links and entities must come
// before the bank accounts and the revenue. The revenue budget and writeRestosAnteriores must run
// before openingBalances, which reads m_revenue and the restos balances. The opening cash must be
// posted before any collection or payment.
void DemoBuilder::run()
{
    // The progress callback is optional; a step is reported only when one was given.
    const auto step = [this](const char *what) {
        if (m_progress)
            m_progress(QString::fromUtf8(what));
    };
    m_ledger = std::make_unique<Ledger>(m_connection, m_tx, m_chart);
    step("parâmetros e entidades");
    writeParameters();
    writeEntities();
    writeLinks();
    writeClassifications();
    writeCreditors();
    writeBankAccounts();
    step("orçamento da receita");
    writeRevenueClassification();
    writeRevenueBudget();
    step("orçamento da despesa");
    writeExpenditureBudget();
    writeBudgetChanges();
    step("restos a pagar do exercício anterior");
    writeRestosAnteriores();
    openingBalances();
    step("arrecadação");
    collectRevenue();
    step("empenhos, liquidações e pagamentos");
    writeCommitments();
    writeTransfers();
    writeOtherMovements();
    step("encerramento");
    inscribeRestos();
    closeResults();
    QList<int> entities;
    for (const Entity &e : m_entities)
        entities << e.empresa;
    m_ledger->writeClosing(entities);
}

// Adds up the writers' rows, then adds the ledger rows counted as CONDIA and the chart counted
// under CONPLA and CONPLA_VELQ. Example: 300 accounts and 4 entities give 300 + 1,200 = 300 × (1 +
// 4) rows.
DemoStatistics DemoBuilder::statistics() const
{
    DemoStatistics s;
    for (const auto &[table, w] : m_writers) {
        s.rowsPerTable[table] += w->rows();
        s.rows += w->rows();
    }
    // Before run() there is no ledger, so the count is 0.
    s.ledgerEntries = m_ledger ? m_ledger->rows() : 0;
    s.rowsPerTable[QStringLiteral("CONDIA")] += s.ledgerEntries;
    s.rows += s.ledgerEntries;
    // The closing balances are written by the ledger's own writers.
    const std::int64_t chart = std::int64_t(m_chart.accounts().size());
    s.rowsPerTable[QStringLiteral("CONPLA")] += chart;
    s.rowsPerTable[QStringLiteral("CONPLA_VELQ")] += chart * std::int64_t(m_entities.size());
    s.rows += chart * (1 + std::int64_t(m_entities.size()));
    s.commitments = m_commitments;
    return s;
}

// Creates one writer per table on first use. The columns given on that first call stay fixed, and
// later calls return the same writer whatever columns they pass.
InsertWriter &DemoBuilder::writer(const QString &table, const QStringList &columns)
{
    auto &slot = m_writers[table];
    if (!slot)
        slot = std::make_unique<InsertWriter>(m_connection, m_tx, table, columns);
    return *slot;
}

InsertWriter &DemoBuilder::desdisWriter()
{
    return writer(QStringLiteral("DESDIS"),
                  {"FICHA",   "EXTRA",     "CATEGORIA", "GRUPO",     "MODALIDADE", "ELEMENTO",
                   "CATEC",   "PODER",     "ORGAO",     "UNIDADE",   "CODLO",      "CFPRO",
                   "FUNCAO",  "SUBFUNCAO", "PROGRAMA",  "PROJATIV",  "ESFERA",     "TIPO",
                   "BALCO",   "RPROC",     "FONGRUPO",  "FONINDUSO", "FONCODIGO",  "FUNDO",
                   "EMPRESA", "VINGRUPO",  "VINCODIGO", "DOTAC",     "ESPECIAL"});
}

InsertWriter &DemoBuilder::despesWriter()
{
    return writer(QStringLiteral("DESPES"),
                  {"PKEMP",      "PKEMPA",      "NEMPG",     "FICHA",   "CODIF",      "DATAE",
                   "VADEM",      "TPEM",        "CATEGORIA", "GRUPO",   "MODALIDADE", "ELEMENTO",
                   "DESDOBRO",   "SUBDESDOBRO", "CATEC",     "EMPRESA", "VINGRUPO",   "VINCODIGO",
                   "HISTO",      "DOCUM",       "VENCI",     "IE",      "DTLIQ",      "PROC",
                   "PRECATORIO", "CHAMADAPUB"});
}

InsertWriter &DemoBuilder::desliqWriter()
{
    return writer(QStringLiteral("DESLIQ"), {"PKLIQ", "PKEMP", "DTLIQ", "VALOR"});
}

InsertWriter &DemoBuilder::despagWriter()
{
    return writer(QStringLiteral("DESPAG"), {"PKPAG", "PKEMP", "DTPAG", "VAPAG", "CONTA"});
}

// Uses the same key format as writeBankAccounts. value() gives 0 for an unknown key, which selects
// the first account.
const BankAccount &DemoBuilder::bank(int empresa, const Link &link) const
{
    const QString key = QString::number(empresa) + u'|' + link.grupo + u'|' + link.codigo;
    return m_banks[std::size_t(m_bankIndex.value(key))];
}

// ORDCAI keys come from m_nextOrdcai, which cashIn and cashOut share. m_cash keeps each account's
// running balance for carryOver.
void DemoBuilder::cashIn(const BankAccount &b, QDate date, std::int64_t amount,
                         const QString &histo)
{
    writer(QStringLiteral("ORDCAI"),
           {QStringLiteral("PKORDCAI"), QStringLiteral("CONTA"), QStringLiteral("DTLAN"),
            QStringLiteral("CREDI"), QStringLiteral("DEBIT"), QStringLiteral("HISTO")})
        .add({m_nextOrdcai++, b.conta, date, cents(amount), cents(0), histo.left(60)});
    m_cash[b.conta] += amount;
}

void DemoBuilder::cashOut(const BankAccount &b, QDate date, std::int64_t amount,
                          const QString &histo)
{
    writer(QStringLiteral("ORDCAI"),
           {QStringLiteral("PKORDCAI"), QStringLiteral("CONTA"), QStringLiteral("DTLAN"),
            QStringLiteral("CREDI"), QStringLiteral("DEBIT"), QStringLiteral("HISTO")})
        .add({m_nextOrdcai++, b.conta, date, cents(0), cents(amount), histo.left(60)});
    m_cash[b.conta] -= amount;
}

// Day numbers start at 1, and to is capped at the year's length, 365 or 366. Example: day 32 gives
// first.addDays(31), which is 1 February.
QDate DemoBuilder::dayOfYear(int from, int to)
{
    const QDate first(m_year, 1, 1);
    const int last = first.daysInYear();
    to = std::min(to, last);
    return first.addDays(m_rng.between(from, to) - 1);
}

QString DemoBuilder::personName()
{
    return pick(m_rng, FirstNames) + u' ' + pick(m_rng, Surnames) + u' ' + pick(m_rng, Surnames);
}

// All four groups are drawn at random, the last pair included.
QString DemoBuilder::cpf()
{
    return QStringLiteral("%1.%2.%3-%4")
        .arg(m_rng.between(100, 999))
        .arg(m_rng.between(100, 999))
        .arg(m_rng.between(100, 999))
        .arg(m_rng.between(10, 99));
}

QString DemoBuilder::cnpj()
{
    return QStringLiteral("%1.%2.%3/0001-%4")
        .arg(m_rng.between(10, 99))
        .arg(m_rng.between(100, 999))
        .arg(m_rng.between(100, 999))
        .arg(m_rng.between(10, 99));
}

void DemoBuilder::writeParameters()
{
    const QString year = QString::number(m_year);
    // CICLO_PPA is the first year of the four-year cycle counted from 2022. Example: 2025 gives
    // 2025 - 3 = 2022, and 2026 gives 2026.
    writer(QStringLiteral("CADCLI"), {"MEXER",
                                      "CLNT1",
                                      "CLNT2",
                                      "CLNT3",
                                      "ENDERE",
                                      "CGC",
                                      "CID",
                                      "EST",
                                      "CEP",
                                      "FONE",
                                      "EMAIL",
                                      "EMPRESA",
                                      "PCASP",
                                      "PRE",
                                      "PREN",
                                      "CPFPRE",
                                      "TES",
                                      "TESN",
                                      "CPFTES",
                                      "CON",
                                      "CONN",
                                      "CPFCON",
                                      "CRCCON",
                                      "DFI",
                                      "DFIN",
                                      "CPFDFI",
                                      "RODAPE",
                                      "TRANSP_WEB",
                                      "SEMXML",
                                      "CICLO_PPA",
                                      "CONTROLE_RESERVA",
                                      "CIDADE_IBGE",
                                      "CARREGA_XML",
                                      "DATAHORAREL"})
        .add({year,
              QStringLiteral("PREFEITURA MUNICIPAL DE SERRA DAS TESSELAS"),
              QStringLiteral("Estado de São Paulo"),
              QStringLiteral("Paço Municipal"),
              QStringLiteral("Praça da Matriz, 100 - Centro"),
              QStringLiteral("45.678.901/0001-23"),
              QStringLiteral("Serra das Tesselas"),
              QStringLiteral("SP"),
              QStringLiteral("19999-000"),
              QStringLiteral("(18) 3999-1000"),
              QStringLiteral("contabilidade@serradastesselas.sp.gov.br"),
              1,
              QStringLiteral("N"),
              QStringLiteral("Prefeito Municipal"),
              personName(),
              cpf(),
              QStringLiteral("Tesoureiro"),
              personName(),
              cpf(),
              QStringLiteral("Contador"),
              personName(),
              cpf(),
              QStringLiteral("1SP123456/O-7"),
              QStringLiteral("Diretor de Finanças"),
              personName(),
              cpf(),
              QStringLiteral("Praça da Matriz, 100 - Centro - CEP 19999-000 - Serra das Tesselas/SP"
                             " - www.serradastesselas.sp.gov.br"),
              QStringLiteral("S"),
              QStringLiteral("N"),
              m_year - (m_year - 2022) % 4,
              QStringLiteral("N"),
              QStringLiteral("3599999"),
              QStringLiteral("N"),
              QStringLiteral("N")});
    writer(QStringLiteral("VERSAO"), {"NROSCRIPT", "DATA"})
        .add({15000, QDateTime(QDate(m_year, 1, 2), QTime(8, 0))});
    auto &config = writer(QStringLiteral("CONFIG_VELQ"), {"MODULO", "PARAMETRO", "VALOR"});
    config.add(
        {QStringLiteral("TESSELA"), QStringLiteral("MODELO_BALANCO"), QStringLiteral("2009")});
    config.add({QStringLiteral("TESSELA"), QStringLiteral("RESPONSAVEL_ENVIO"),
                QStringLiteral("CONTADOR")});
    writer(QStringLiteral("PARAMEDU"), {"RD"}).add({QStringLiteral("N")});
    writer(QStringLiteral("LOGO"), {"LOGO", "MOSTRA"})
        .add({sql::Binary{demoLogoBitmap()}, QStringLiteral("S")});
    // The entity and link columns are null, and the date is 31 December.
    writer(QStringLiteral("FINAL"), {"TIPO", "EMPRESA", "VINGRUPO", "VINCODIGO", "DATA"})
        .add({1, nullptr, nullptr, nullptr, QDate(m_year, 12, 31)});

    // Two users: one allowed to publish statements (20th permission character "S"), one not.
    const CharacterCipher cipher;
    // 30 characters, all "S", except index 19, which is the 20th character.
    const auto permission = [](bool publish) {
        QString p(30, u'S');
        p[19] = publish ? u'S' : u'N';
        return p;
    };
    auto &senha = writer(QStringLiteral("SENHA"), {"CODIGO", "NOME", "PERMISSAO"});
    senha.add({cipher.encipherText(u"CONTADOR"), QStringLiteral("Contador Geral"),
               cipher.encipherText(permission(true))});
    senha.add({cipher.encipherText(u"AUXILIAR"), QStringLiteral("Auxiliar Contábil"),
               cipher.encipherText(permission(false))});
}

// The order must follow the Role values, because other code indexes m_entities by role and roles[]
// below by empresa - 1. The shares 0.80, 0.0, 0.11 and 0.09 add to 1.0. The Câmara's 0.0 is
// replaced by 0.001 in the revenue budget and by 0.03 in the opening balances.
void DemoBuilder::writeEntities()
{
    m_entities = {
        {1, Role::Prefeitura, QStringLiteral("PREFEITURA MUNICIPAL DE SERRA DAS TESSELAS"),
         QStringLiteral("02"), QStringLiteral("01"), 0.80},
        {2, Role::Camara, QStringLiteral("CÂMARA MUNICIPAL DE SERRA DAS TESSELAS"),
         QStringLiteral("01"), QStringLiteral("01"), 0.0},
        {3, Role::Autarquia, QStringLiteral("SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO - SAAE"),
         QStringLiteral("02"), QStringLiteral("08"), 0.11},
        {4, Role::Previdencia, QStringLiteral("INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES - IPSTES"),
         QStringLiteral("02"), QStringLiteral("09"), 0.09},
    };
    auto &w = writer(QStringLiteral("TABEMPRESA"),
                     {"EMPRESA",      "NOME",          "ENDERECO",    "CGC",         "MNOME",
                      "ADM",          "TIPO",          "CODAUDESP",   "NOME_TESOU",  "CPF_TESOU",
                      "NOME_AUTORID", "CARGO_AUTORID", "CPF_AUTORID", "NOME_CONT",   "CRC_CONT",
                      "UF_CRC_CONT",  "CPF_CONT",      "NOME_FINAN",  "CARGO_FINAN", "CPF_FINAN"});
    const char *const roles[]
        = {"Prefeito Municipal", "Presidente da Câmara", "Superintendente", "Diretor-Presidente"};
    for (const Entity &e : m_entities) {
        // The Prefeitura and the Câmara are direct administration; the other two entities are
        // indirect.
        const bool direct = e.role == Role::Prefeitura || e.role == Role::Camara;
        w.add({e.empresa,
               e.nome,
               QStringLiteral("Praça da Matriz, %1 - Centro").arg(100 + e.empresa),
               cnpj(),
               e.role == Role::Prefeitura ? QStringLiteral("T") : QStringLiteral("N"),
               direct ? QStringLiteral("D") : QStringLiteral("I"),
               e.empresa,
               QString::number(10000 + e.empresa),
               personName(),
               cpf(),
               personName(),
               QString::fromUtf8(roles[e.empresa - 1]),
               cpf(),
               personName(),
               QStringLiteral("1SP%1/O-%2")
                   .arg(m_rng.between(100000, 299999))
                   .arg(m_rng.between(1, 9)),
               QStringLiteral("SP"),
               cpf(),
               personName(),
               QStringLiteral("Diretor Financeiro"),
               cpf()});
    }
    auto &groups = writer(QStringLiteral("TABEMPGRUPO"), {"GRUPO", "DESCRICAO"});
    groups.add({1, QStringLiteral("Poder Executivo e Legislativo")});
    groups.add({2, QStringLiteral("Administração Indireta")});
    auto &members = writer(QStringLiteral("TABEMPREL"), {"GRUPO", "EMPRESA"});
    // Groups 1 and 2 match the descriptions written just above.
    for (const auto &[g, e] : {std::pair{1, 1}, {1, 2}, {2, 3}, {2, 4}})
        members.add({g, e});
}

// The order fixes the LinkIndex values and the m_links[5] and m_links[6] lookups in
// openingBalances. A VINGRUPO row is written only when the group differs from the previous entry,
// so entries of one group must be adjacent, as the two 002 entries are.
void DemoBuilder::writeLinks()
{
    struct L
    {
        const char *grupo, *grupoNome, *codigo, *nome, *tipo, *classe;
    };
    const L links[] = {
        {"001", "TESOURO", "110", "Geral - Recursos Ordinários", "R", "D"},
        {"002", "EDUCAÇÃO", "220", "Salário-Educação e Programas do FNDE", "V", "D"},
        {"002", "EDUCAÇÃO", "261", "FUNDEB", "V", "D"},
        {"003", "SAÚDE", "312", "SUS - Transferências Fundo a Fundo", "V", "D"},
        {"004", "ASSISTÊNCIA SOCIAL", "500", "Fundo Nacional de Assistência Social", "V", "D"},
        {"005", "PREVIDÊNCIA", "602", "Regime Próprio de Previdência", "V", "A"},
        {"006", "ADMINISTRAÇÃO INDIRETA", "700", "Recursos Próprios da Autarquia", "R", "A"},
        {"007", "CONVÊNIOS", "910", "Convênios - Saneamento e Obras", "V", "D"},
    };
    auto &groups = writer(QStringLiteral("VINGRUPO"), {"VINGRUPO", "VINGRUPONOME"});
    auto &codes = writer(QStringLiteral("VINCODIGO"),
                         {"VINGRUPO", "VINCODIGO", "VINCODIGONOME", "TIPO", "CLASSE"});
    QString lastGroup;
    for (const L &l : links) {
        if (lastGroup != QLatin1StringView(l.grupo))
            groups.add({l.grupo, QString::fromUtf8(l.grupoNome)});
        lastGroup = QString::fromLatin1(l.grupo);
        codes.add({l.grupo, l.codigo, QString::fromUtf8(l.nome), l.tipo, l.classe});
        m_links.push_back({QString::fromLatin1(l.grupo), QString::fromLatin1(l.codigo)});
    }
}

void DemoBuilder::writeClassifications()
{
    // Sorts the keys so each table's rows come in code order.
    const auto names
        = [this](const QString &table, const QString &key, const QHash<QString, QString> &map) {
              auto &w = writer(table, {key, QStringLiteral("NOME")});
              QStringList codes = map.keys();
              codes.sort();
              for (const QString &c : codes)
                  w.add({c, map[c]});
          };
    names(QStringLiteral("TABCATEGORIA"), QStringLiteral("CATEGORIA"), m_reference.categoria);
    names(QStringLiteral("TABGRUPO"), QStringLiteral("GRUPO"), m_reference.grupo);
    names(QStringLiteral("TABMODALIDADE"), QStringLiteral("MODALIDADE"), m_reference.modalidade);
    names(QStringLiteral("TABELEMENTO"), QStringLiteral("ELEMENTO"), m_reference.elemento);
    names(QStringLiteral("TABFUNCAO"), QStringLiteral("FUNCAO"), m_reference.funcao);
    names(QStringLiteral("TABSUBFUNCAO"), QStringLiteral("SUBFUNCAO"), m_reference.subfuncao);

    auto &poder = writer(QStringLiteral("TABPODER"), {"PODER", "NOME"});
    poder.add({QStringLiteral("01"), QStringLiteral("PODER LEGISLATIVO")});
    poder.add({QStringLiteral("02"), QStringLiteral("PODER EXECUTIVO")});
    struct O
    {
        const char *poder, *orgao, *nome;
        int empresa;
    };
    const O orgaos[] = {
        {"01", "01", "CÂMARA MUNICIPAL", 2},
        {"02", "01", "GABINETE DO PREFEITO", 1},
        {"02", "02", "SECRETARIA DE ADMINISTRAÇÃO", 1},
        {"02", "03", "SECRETARIA DE FINANÇAS", 1},
        {"02", "04", "SECRETARIA DE EDUCAÇÃO", 1},
        {"02", "05", "SECRETARIA DE SAÚDE", 1},
        {"02", "06", "SECRETARIA DE ASSISTÊNCIA SOCIAL", 1},
        {"02", "07", "SECRETARIA DE OBRAS E SERVIÇOS URBANOS", 1},
        {"02", "08", "SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO", 3},
        {"02", "09", "INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES", 4},
    };
    auto &orgao = writer(QStringLiteral("TABORGAO"), {"PODER", "ORGAO", "NOME", "CODAUDESP"});
    auto &unidade = writer(QStringLiteral("TABUNIDADE"),
                           {"PODER", "ORGAO", "UNIDADE", "CODLO", "NOME", "CODAUDESP"});
    auto &desorc = writer(QStringLiteral("DESORC"), {"PODER", "ORGAO", "UNIDADE", "EMPRESA"});
    // One counter numbers both the organs and their units, so the numbers interleave: organ 1,
    // units 2 and 3, organ 4, and so on.
    int audesp = 1;
    for (const O &o : orgaos) {
        orgao.add({o.poder, o.orgao, QString::fromUtf8(o.nome), QString::number(audesp++)});
        for (const char *u : {"001", "002"}) {
            // Example: poder "02", órgão "05" and unit "001" give "0205001".
            const QString codlo
                = QLatin1StringView(o.poder) + QLatin1StringView(o.orgao) + QLatin1StringView(u);
            unidade.add(
                {o.poder, o.orgao, u, codlo,
                 QString::fromUtf8(o.nome) + (u[2] == '1' ? QString() : QStringLiteral(" - FUNDO")),
                 QString::number(audesp++)});
            // Ties each unit to the entity that spends through it.
            desorc.add({o.poder, o.orgao, u, o.empresa});
        }
    }
    struct P
    {
        const char *codigo, *nome;
    };
    const P programas[] = {
        {"0001", "Processo Legislativo"},
        {"0002", "Gestão Administrativa"},
        {"0003", "Gestão Financeira e Tributária"},
        {"0004", "Educação Básica de Qualidade"},
        {"0005", "Saúde para Todos"},
        {"0006", "Proteção Social"},
        {"0007", "Cidade Bem Cuidada"},
        {"0008", "Água e Saneamento"},
        {"0009", "Previdência do Servidor"},
        {"0010", "Gestão da Dívida Pública"},
        {"9999", "Reserva de Contingência"},
    };
    auto &programa = writer(QStringLiteral("TABPROGRAMA"), {"PROGRAMA", "NOME"});
    for (const P &p : programas)
        programa.add({p.codigo, QString::fromUtf8(p.nome)});
    const P projetos[] = {
        {"1001", "Construção e Reforma de Prédios Públicos"},
        {"1002", "Aquisição de Equipamentos"},
        {"1003", "Pavimentação e Drenagem Urbana"},
        {"1004", "Ampliação da Rede de Água e Esgoto"},
        {"2001", "Manutenção das Atividades"},
        {"2002", "Folha de Pagamento"},
        {"2003", "Encargos da Dívida"},
        {"2004", "Subvenções e Auxílios a Entidades"},
        {"2005", "Benefícios Previdenciários"},
        {"9999", "Reserva de Contingência"},
    };
    auto &projativ = writer(QStringLiteral("TABPROJATIV"), {"PROJATIV", "NOME", "TIPO"});
    // TIPO is 1 for codes starting with 1, 4 for 9999 and 2 for the rest.
    for (const P &p : projetos)
        projativ.add({p.codigo, QString::fromUtf8(p.nome),
                      p.codigo[0] == '1' ? 1 : (p.codigo[0] == '9' ? 4 : 2)});
}

// The grantees take codes 1 to 6, and the other creditors follow from 7.
void DemoBuilder::writeCreditors()
{
    auto &w = writer(QStringLiteral("DESFOR"), {"CODIF", "NOME", "ENDER", "CEP", "CEPCI", "CNPJ"});
    // Example: a target of 1,000 gives 125 creditors, a target of 100 gives 12, raised to 40, and
    // a target of 100,000 gives 12,500, capped at 8,000.
    const int count = std::clamp(m_target / 8, 40, 8000);
    int codif = 1;
    for (const char *g : Grantees) {
        w.add({codif, QString::fromUtf8(g), QStringLiteral("Rua das Flores, %1").arg(codif * 10),
               QStringLiteral("19999-000"), QStringLiteral("Serra das Tesselas"), cnpj()});
        m_grantees.push_back(codif++);
    }
    for (int i = 0; i < count; ++i, ++codif) {
        // About 70% are companies with a CNPJ; the rest are people with a CPF.
        const bool company = m_rng.chance(0.7);
        const QString nome = company ? pick(m_rng, CompanyWords) + u' ' + pick(m_rng, Surnames)
                                           + QStringLiteral(" Ltda")
                                     : personName();
        w.add(
            {codif, nome.left(50),
             QStringLiteral("Avenida %1, %2")
                 .arg(pick(m_rng, Surnames))
                 .arg(m_rng.between(1, 2000)),
             QStringLiteral("1%1-%2").arg(m_rng.between(1000, 9999)).arg(m_rng.between(100, 999)),
             m_rng.chance(0.8) ? QStringLiteral("Serra das Tesselas") : QStringLiteral("São Paulo"),
             company ? cnpj() : cpf()});
        m_creditors.push_back(codif);
    }
}

// Account numbers run by entity and then by link order, ten in all: 1 to 6 for the Prefeitura, 7
// for the Câmara, 8 and 9 for the autarquia and 10 for the previdência. Every entity-and-link pair
// in Sources has one here, so bank() finds them all.
void DemoBuilder::writeBankAccounts()
{
    auto &w = writer(QStringLiteral("DESCON"), {"CONTA", "NOME", "BANCO", "AGENCIA", "NUMERO",
                                                "EMPRESA", "VINGRUPO", "VINCODIGO", "BALCO"});
    // Every entity keeps one account per link it uses; the ordinary resources of the prefeitura
    // also have the cash box.
    const auto linksOf = [](Role role) -> QStringList {
        switch (role) {
        case Role::Prefeitura:
            return {"110", "220", "261", "312", "500", "910"};
        case Role::Camara:
            return {"110"};
        case Role::Autarquia:
            return {"700", "910"};
        case Role::Previdencia:
            return {"602"};
        }
        return {};
    };
    int conta = 1;
    for (const Entity &e : m_entities) {
        for (const Link &link : m_links) {
            if (!linksOf(e.role).contains(link.codigo))
                continue;
            // 110, 700 and 602 are the ordinary resources and go to the movement account. All
            // other links are tied resources.
            const bool ordinary
                = link.codigo == u"110" || link.codigo == u"700" || link.codigo == u"602";
            const int balco = ordinary ? account::BancosMovimento : account::BancosVinculadas;
            BankAccount b{conta++, e.empresa, link, balco};
            w.add(
                {b.conta, QStringLiteral("Banco do Brasil - %1/%2").arg(link.grupo, link.codigo),
                 QStringLiteral("001"),
                 QStringLiteral("0%1-%2").arg(m_rng.between(100, 999)).arg(m_rng.between(0, 9)),
                 QStringLiteral("%1-%2").arg(m_rng.between(10000, 99999)).arg(m_rng.between(0, 9)),
                 b.empresa, link.grupo, link.codigo, QString::number(b.balco)});
            m_bankIndex.insert(QString::number(e.empresa) + u'|' + link.grupo + u'|' + link.codigo,
                               int(m_banks.size()));
            m_banks.push_back(b);
        }
    }
}

// The key is built from entity and link rather than the account number, so carryOver and the next
// exercise's openingBalances match accounts by what they serve.
QString DemoBuilder::bankKey(const BankAccount &b)
{
    return QString::number(b.empresa) + u'|' + b.link.grupo + u'|' + b.link.codigo;
}

// Writes out the cash of each account by bankKey and the CarriedAccounts balances by
// "empresa|balco". It keeps the restos still pending from before and adds each open commitment. An
// open commitment can become two restos, one processed and one not, and a part equal to zero is
// left out.
DemoCarryOver DemoBuilder::carryOver() const
{
    DemoCarryOver out;
    out.year = m_year;
    for (const BankAccount &b : m_banks)
        out.cash.insert(bankKey(b), m_cash.value(b.conta));
    for (const Entity &e : m_entities)
        for (int balco : CarriedAccounts)
            out.balances.insert(QString::number(e.empresa) + u'|' + QString::number(balco),
                                m_ledger->debitMinusCredit(e.empresa, balco));
    out.restos = m_restosLeft;
    for (const OpenCommitment &c : m_open) {
        const ExpenseLine &origin = m_expense[c.line];
        if (c.processado != 0)
            out.restos.push_back({origin, true, c.processado, c.nempg, c.date});
        if (c.naoProcessado != 0)
            out.restos.push_back({origin, false, c.naoProcessado, c.nempg, c.date});
    }
    return out;
}

void DemoBuilder::openingBalances()
{
    const QDate jan1(m_year, 1, 1);
    const QString abertura = QStringLiteral("SALDO DE ABERTURA DO EXERCÍCIO");
    // Cash: what each account held on 31 December of the year before covers its restos and a
    // reserve of a few weeks of its budget.
    QHash<int, std::int64_t> linkBudget; // bank index -> budget of its entity and link
    // Deduction lines add their negative forecasts, which lowers the Prefeitura 110 account's
    // budget.
    for (const RevenueLine &r : m_revenue)
        linkBudget[m_bankIndex.value(QString::number(r.empresa) + u'|' + r.link.grupo + u'|'
                                     + r.link.codigo)]
            += r.forecast;
    for (std::size_t i = 0; i < m_banks.size(); ++i) {
        const BankAccount &b = m_banks[i];
        // The restos accounts hold credit balances, so the sign is flipped. The figure is the
        // entity's total and is the same for each of its accounts.
        const std::int64_t restos
            = -(m_ledger->debitMinusCredit(b.empresa, account::RestosProcessados)
                + m_ledger->debitMinusCredit(b.empresa, account::RestosNaoProcessados));
        // The restos plus 10%, plus a 3% to 8% share of the link's budget. Example: restos of
        // 1,000,000 give 1,100,000 before the share is added.
        std::int64_t cash
            = restos + restos / 10 + m_rng.shareCents(linkBudget.value(int(i)), 0.03, 0.08);
        // The Câmara's budget is tiny (0.001 share), so 5,000,000 to 20,000,000 cents are added.
        if (b.empresa == 2)
            cash += m_rng.between(5000000, 20000000);
        // The carried-over figure replaces the computed one. The random draws above still happen,
        // so the later draws come out the same either way.
        if (m_opening)
            cash = m_opening->cash.value(bankKey(b));
        // An account missing from the carry-over reads as 0 and gets no opening entry.
        if (cash == 0)
            continue;
        cashIn(b, jan1, cash, QStringLiteral("SALDO ANTERIOR"));
        m_ledger->post(b.empresa, b.link, jan1, b.balco, account::AtivoRealLiquido, cash, abertura,
                       1);
        m_ledger->post(b.empresa, b.link, jan1, account::financialCash(b.balco),
                       account::openingCash(b.balco), cash, abertura, 1);
    }
    // Permanent assets, dívida ativa, funded debt, deposits and guarantees of each entity: the
    // previous exercise's, or invented.
    const Link tesouro = m_links.front();
    // Carried balances are posted as they were left, and the invented ones below are skipped.
    if (m_opening) {
        for (const Entity &e : m_entities) {
            // By writeLinks order, m_links[6] is link 700 and m_links[5] is link 602.
            const Link &link = e.role == Role::Autarquia
                                   ? m_links[6]
                                   : (e.role == Role::Previdencia ? m_links[5] : tesouro);
            for (int balco : CarriedAccounts) {
                const std::int64_t balance = m_opening->balances.value(
                    QString::number(e.empresa) + u'|' + QString::number(balco));
                // Guarantees are posted against their own offset account; every other carried
                // account is posted against the net asset.
                const int against = balco == account::GarantiasRecebidas
                                        ? account::GarantiasContrapartida
                                        : account::AtivoRealLiquido;
                m_ledger->post(e.empresa, link, jan1, balco, against, balance, abertura, 1);
            }
        }
        return;
    }
    for (const Entity &e : m_entities) {
        // Example with a budget of 2,200,000,000: the Câmara's base is 66,000,000, and the
        // Prefeitura's is 1,760,000,000.
        const std::int64_t base
            = std::int64_t(double(m_budget) * (e.role == Role::Camara ? 0.03 : e.share));
        const Link &link = e.role == Role::Autarquia
                               ? m_links[6]
                               : (e.role == Role::Previdencia ? m_links[5] : tesouro);
        m_ledger->post(e.empresa, link, jan1, account::BensMoveis, account::AtivoRealLiquido,
                       m_rng.shareCents(base, 0.10, 0.20), abertura, 1);
        m_ledger->post(e.empresa, link, jan1, account::BensImoveis, account::AtivoRealLiquido,
                       m_rng.shareCents(base, 0.40, 0.80), abertura, 1);
        // Only the Prefeitura and the autarquia get dívida ativa and funded debt. The funded debt
        // is posted with the accounts in the reverse order from the assets.
        if (e.role == Role::Prefeitura || e.role == Role::Autarquia) {
            m_ledger->post(e.empresa, link, jan1, account::DividaAtiva, account::AtivoRealLiquido,
                           m_rng.shareCents(base, 0.10, 0.15), abertura, 1);
            m_ledger->post(e.empresa, link, jan1, account::AtivoRealLiquido, account::DividaFundada,
                           m_rng.shareCents(base, 0.08, 0.12), abertura, 1);
        }
        m_ledger->post(e.empresa, link, jan1, account::GarantiasRecebidas,
                       account::GarantiasContrapartida, m_rng.shareCents(base, 0.01, 0.03),
                       abertura, 1);
    }
}

} // namespace tessela::database
