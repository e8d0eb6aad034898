-- Taliscar database schema (MariaDB 10.11 / MySQL 5.7+), InnoDB, utf8mb4.
--
-- Table names are lower case; column names keep the spelling that the shop databases and the
-- other programs use, case and misspellings included (cadparametos, potuacaoextr,
-- LeberarParcelamento). Every non-key column is NULL-able or has a default, so a row can be
-- inserted with only some of its columns. Flags hold "S"/"N" in CHAR(1) or VARCHAR(1), money and
-- rates are DOUBLE, dates DATE and times TIME in separate columns. Keys that the program creates
-- are AUTO_INCREMENT.
--
-- Types chosen where the shop databases fix none:
--   * Free text: VARCHAR sized to what is written there (user names 30 to 50, histories 70 to
--     500, document numbers 20 to 50); TEXT for memos, logs and audit histories, MEDIUMTEXT for
--     the body of cademail.
--   * A column that points to a key has the key's type: orders (numped, NumPedOrig, NumPedDest,
--     NumPedUsado, PedidoComiss), customers (codcli, CodCliConsumidor), suppliers (codfornec,
--     codfornecgarantia), order items (coditem, CodItemOrig) and receivables (codrec, CodRecOrig,
--     contasreceber.recibo -> recibo.codrecibo) are BIGINT in every table, also where older
--     databases used INT.
--   * Passwords and sealed secrets: VARCHAR(255) (cadusuario.senha, cadfunc.SenhaVendedor,
--     cadparametos.PasswordEmail), room for a salted hash or a sealed value.
--   * Quantities, points and other plain numbers: DOUBLE (cadprod.QtMinFilial, prpadrao,
--     pedidoitens.altura, largura); counts, days and codes INT.
--   * Moments stamped with CURRENT_TIMESTAMP and "date and time" values: DATETIME
--     (pedido.liberadoem, entrega, HrSaida; cademail.DataHora); pedido.chamarcliente is a boolean,
--     TINYINT(1).
--   * Keys that no reader names: a surrogate id BIGINT AUTO_INCREMENT on imprimir, extratocaixa,
--     portador, aprcred, log_sistema and fluxocaixa; codliberacao on liberacaopreco, codveiculo on
--     cadveiculo, codimpressora on cadimpressoras. Tables with no key of their own (paramgerais,
--     cadparametros, ruptura, cademail, potuacaoextr and the ones filled outside) have an
--     INVISIBLE surrogate idlinha as primary key: a cluster replicates rows by key, and SELECT *
--     and INSERT without a column list still see the table's own columns only.
--   * AUTO_INCREMENT also on the keys of rows that other programs create (cadmensagemsms,
--     caddescconcedido, cadformapagamento, recibo, cadinventario, cadtabcli). Plain keys:
--     bancos.codbanco (a bank number), cadchequeproprio.CodCheque, caddesconto.tipo,
--     pedidotroca.NumPedUsado, cadcontacontabilnv4.codcontan4; cadmetavenda is keyed by
--     (Ano, Mes, CodFunc).
--   * Defaults: cadprod.revenda 'S' (a new product is a good), cadprod.foradelinha, materiaprima
--     and Excluido 'N' (the searches list only 'N'); contasreceber.avulso and Acerto 'N';
--     credcli.cxencerrado 'N'; servicos.pausado 'N'; cadformapag.vlbruto, vldesconto and
--     percdesconto 0. Given defaults: cadusuario.ExcluiItemPedido 'N', cadsangria.cheque 'N',
--     contasreceber.codsangria 0.
--   * The commission-release stamps (dtliberadocomissao, hrliberadocomissao, usurliberadocomissao,
--     codusurliberadocomissao) live on pedido: they are written unqualified in an update of pedido
--     joined with pedidoitens, so only one of the two tables may hold them.
--   * The keys index_numped (pedido), index_codcli (cadcliente) and index_codrecibo (recibo) repeat
--     the primary keys because the cashier's pending list names them in USE INDEX hints.
--
-- Columns the program reads that no table definition declared, added here:
--   cadperfil      OpAlteraCliente, OpTrasnfMercadoria, liberaseparacao, CancelaAbastecimento,
--                  CancelaSangria, ImpCaixa (rights read from the login row)
--   cadcliente     diasAtraso, rg, pontos
--   cadprod        vlfixComissao, codfunc, CEST
--   cadfornec      titularconta1, banco, agencia, contacorrente, tipoconta1, titularconta2, banco1,
--                  agencia1, contacorrente1, tipoconta2 (deposit data of payment authorisations)
--   cadmoeda       percdesconto
--   cadabastecimento CodConta
--   pedido         dtliberadocomissao, hrliberadocomissao, usurliberadocomissao,
--                  codusurliberadocomissao
--   pedidoitens    hrConfirma, UsurConfirma, CodUsurConfirma
--   contasreceber  dtfatura (read by the commission-date correction, beside dtfaturamento),
--                  FormaPag, comanda
--   contaspagar    dtencerramentocaixa
--
-- Tables that other programs fill; this program only reads them or stamps their rows, and their
-- columns beyond the ones read here belong to the programs that fill them:
--   cadmetavenda, cadmensagemsms, cadperfil2, cadparametros, cadimpressoras, cadformapagamento,
--   bancos, cadcontacontabilnv4, cadveiculo, cadtabcli, cadtabcliitens, caddesconto, precoqtde,
--   cadinventario, itensinventario, liberacoes, pedidoaux, trocaitens, pedidotroca,
--   pedidousadoitens, caddescconcedido, recibo, potuacao, cadchequeproprio, fluxocaixa.
-- Other programs also write servicos (finish and pause times) and pedido (status "F",
-- StatusServico), and the print agent consumes imprimir.

SET NAMES utf8mb4;

-- ================================================================================================
-- Settings, companies, users and profiles
-- ================================================================================================

-- One parameter row per company (CodFilial = cadempresa.codempresa): posting accounts, banks,
-- tenders, interest, till rules, mail account. Many columns are kept for the other programs that
-- share the database.
CREATE TABLE cadparametos (
  CodParametos              INT NOT NULL AUTO_INCREMENT,
  CodFilial                 INT,
  codempresa                INT,
  contavendamerc            INT,
  contacomissao             INT,
  contavale                 INT,
  contaadmcartao            INT,
  contajurospagos           INT,
  contajurosrecebidos       INT,
  contadescontosconcedidos  INT,
  contaadiantfornec         INT,
  containadimplencia        INT,
  contcompramercadoria      INT,
  contaverbafornec          INT,
  ContaCRM                  INT,
  codcontatroca             INT,
  ContaEstornoCredito       INT,
  bancorecebimentocartao    INT,
  bancorecebeverbafornec    INT,
  BancoRecebimentoDuplicata INT,
  CodCaixaTesouraria        INT,
  moedadinheiro             INT,
  moedaverba                INT,
  MoedaContaCorrente        INT,
  CodCliConsumidor          BIGINT,
  VlVendaComsimidor         DOUBLE,
  PercJuros                 DOUBLE,
  VlMora                    DOUBLE,
  vlmulta                   DOUBLE,
  limiteMaxParaTroca        DOUBLE,
  UsaLimCredCaixa           CHAR(1),
  UsaControlCheques         CHAR(1),
  VendeCliAtraso            CHAR(1),
  UsaLimCred                CHAR(1),
  validadePontos            INT,
  PontosPorReais            DOUBLE,
  BaixaCartEncerramento     CHAR(1),
  BaixaCHEncerramento       CHAR(1),
  BaixaDepositoEncerramento CHAR(1),
  EnviaEmailCaixa           CHAR(1),
  FaturaPedidoCxAberto      CHAR(1),
  VerEstoque                CHAR(1),
  CodDAV                    INT,
  permitevenderqqpreco      CHAR(1),
  AltPrecoUnitVenda         CHAR(1),
  UsaTabDesconto            CHAR(1),
  MaxDescPed                DOUBLE,
  qtdediasentregaservico    INT,
  QtCopias                  INT,
  TipoPesqPedido            VARCHAR(20),
  BloqueioPagamentos        CHAR(1),
  SMTPMail                  VARCHAR(100),
  POPMail                   VARCHAR(100),
  PortaEmail                VARCHAR(6),
  UsernameEmail             VARCHAR(80),
  PasswordEmail             VARCHAR(255),
  HostEmail                 VARCHAR(80),
  SSLEmail                  CHAR(1),
  TLSEmail                  CHAR(1),
  fotos                     VARCHAR(60),
  -- Kept for the other programs that share the database; this one neither reads nor writes them.
  AliqSimples               DOUBLE,
  Arrendondar               CHAR(1),
  b1_inicio                 DATE,
  b1_fim                    DATE,
  b2_inicio                 DATE,
  b2_fim                    DATE,
  b3_inicio                 DATE,
  b3_fim                    DATE,
  b4_inicio                 DATE,
  b4_fim                    DATE,
  bloqueiapedido            CHAR(1),
  BloqueioPCompras          CHAR(1),
  BloquioPedido             CHAR(1),
  CaminhoEFD                VARCHAR(100),
  carga                     DOUBLE,
  cfop_venda_dentro_estado  VARCHAR(5),
  cfop_venda_fora_estado    VARCHAR(5),
  codcli                    INT,
  CodCliConsumidorpk        VARCHAR(50),
  CodCliLider               VARCHAR(3),
  codcolegio                INT,
  CodContaRecebimentoAvulso INT,
  codcontataxa              INT,
  CodContFolha              INT,
  CodDepositoLoja           INT,
  codempresapk              VARCHAR(50),
  CodEstabFortes            INT,
  CodProdNFe                CHAR(1),
  ComissEspecial            DOUBLE,
  ComissFoto                DOUBLE,
  ComissRevenda             DOUBLE,
  ComissVarejo              DOUBLE,
  ContaDemonstracao         INT,
  contadispensamensalidade  INT,
  contamatricula            INT,
  contamensalidade          INT,
  ContaTransferencia        INT,
  CriticaCadCli             CHAR(1),
  dataultmatricula          DATE,
  DEPENDENCIA               CHAR(1),
  diasdevlivro              INT,
  diretor                   VARCHAR(80),
  dirpdf                    CHAR(1),
  DtDigBimestre1            DATE,
  DtDigBimestre2            DATE,
  DtDigBimestre3            DATE,
  DtDigBimestre4            DATE,
  DtDigResultadoFinal       DATE,
  dtinicioprogpontos        DATE,
  DtLimDigPremio            DATE,
  EditarPDV                 CHAR(1),
  EmissaoParecer            DATE,
  fotosprod                 VARCHAR(100),
  ImpComEntrega             CHAR(1),
  ImpComFotos               CHAR(1),
  impfiscal                 VARCHAR(20),
  ImprCabecalho             CHAR(1),
  ImpRomaneio               CHAR(1),
  IncItemAutomatica         CHAR(1),
  informaVendedoPDV         CHAR(1),
  LucroPresumido            CHAR(1),
  mantenedor                VARCHAR(80),
  maximanota                DOUBLE,
  mediaanual                DOUBLE,
  mediabimestre             DOUBLE,
  metamix                   DOUBLE,
  metavolume                DOUBLE,
  MGLUCRO                   DOUBLE,
  mglucroAcessorio          DOUBLE,
  mglucroBruto              DOUBLE,
  minimanota                DOUBLE,
  moedacarne                INT,
  moedadinheiropk           VARCHAR(50),
  moedapedido               CHAR(1),
  MolHistorico              INT,
  motarProduto              INT,
  NossoNumero               INT,
  numnota                   INT,
  OpGerCarne                CHAR(1),
  OrdemDescricao            CHAR(1),
  p1                        VARCHAR(15),
  p2                        VARCHAR(15),
  p3                        VARCHAR(15),
  p4                        VARCHAR(15),
  p5                        VARCHAR(15),
  p6                        VARCHAR(15),
  p7                        VARCHAR(15),
  p8                        VARCHAR(15),
  p9                        VARCHAR(15),
  parcelapedido             CHAR(1),
  parecer                   VARCHAR(10),
  PedFabril                 CHAR(1),
  Pedidos                   CHAR(1),
  PercCofins                DOUBLE,
  percfrequencia            DOUBLE,
  PercPis                   DOUBLE,
  pktemp                    VARCHAR(50),
  PontosPorReal             DOUBLE,
  pontuacaoanual            DOUBLE,
  porcentmaxdesc            DOUBLE,
  PrecoTablet               CHAR(1),
  premiobatista             CHAR(1),
  qtdiasatraso              INT,
  QtDiasEntrega             INT,
  qtdiaspontos              INT,
  QtDigNotas                INT,
  qtMinPontos               DOUBLE,
  QtPontosMinParaTroca      DOUBLE,
  RecuperacaoSemestral      CHAR(1),
  RETIDO                    CHAR(1),
  RevendaVeiculos           CHAR(1),
  secretario                VARCHAR(80),
  senhacancitem             CHAR(1),
  senhacancu                VARCHAR(10),
  senhacancupom             CHAR(1),
  senhacanitem              VARCHAR(10),
  senhadesc                 VARCHAR(10),
  senhadesconto             CHAR(1),
  serienf                   VARCHAR(5),
  temcomissao               CHAR(1),
  tempoatualizacao          INT,
  tempoatualizacaoPDV       TIME,
  UltBackup                 DATETIME,
  Usa3Notas                 CHAR(1),
  UsaFiltroNotasProfessor   CHAR(1),
  UsaMediasBimestrais       CHAR(1),
  usapontosautomatico       CHAR(1),
  usaprogramadepontos       CHAR(1),
  UsaSkin                   CHAR(1),
  UtilizarPontos            CHAR(1),
  validadeparecer           DATE,
  vendaEmGrade              CHAR(1),
  VerPisCofins              CHAR(1),
  vldolarcompra             DOUBLE,
  VlMinimoAtacado           DOUBLE,
  VLOUROCOMPRA              DOUBLE,
  Vlpontos                  DOUBLE,
  vlpontostroca             DOUBLE,
  PRIMARY KEY (CodParametos),
  KEY ix_codfilial (CodFilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- General switches, one row per branch; readers without a branch take the first row.
CREATE TABLE paramgerais (
  CodFilial                INT,
  ImpCaixaTermica          CHAR(1),
  ImpSeparacao             CHAR(1),
  UsaChassi                CHAR(1),
  LeberarParcelamento      CHAR(1),
  MetaPorDataDeFaturamento CHAR(1),
  MaxDiasAtraso            INT,
  modDtQuitacao            CHAR(1),
  editDtVenda              CHAR(1),
  ValeFechamento           CHAR(1),
  idlinha            BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  KEY ix_codfilial (CodFilial),
  PRIMARY KEY (idlinha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Receipt layout of the print agent (not cadparametos); the transfer slip falls back to 48 columns
-- and size 7 without a row.
CREATE TABLE cadparametros (
  QtColunasImpressao INT,
  TamanhoFonte       INT,
  idlinha            BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  PRIMARY KEY (idlinha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Companies; each row is a branch, branch 1 the main one.
CREATE TABLE cadempresa (
  codempresa       INT NOT NULL AUTO_INCREMENT,
  cnpj             VARCHAR(20),
  ie               VARCHAR(25),
  dtconstituicao   DATE,
  razaosocial      VARCHAR(50),
  fantasia         VARCHAR(50),
  endereco         VARCHAR(50),
  numero           VARCHAR(20),
  bairro           VARCHAR(30),
  cidade           VARCHAR(30),
  uf               VARCHAR(2),
  cep              VARCHAR(13),
  telefone         VARCHAR(15),
  telefone2        VARCHAR(15),
  fax              VARCHAR(15),
  email            VARCHAR(50),
  mensagem         VARCHAR(50),
  apelido          VARCHAR(100),
  pktemp           VARCHAR(50),
  socio1           VARCHAR(50),
  enderecosocio1   VARCHAR(50),
  bairrosocio1     VARCHAR(30),
  cidadesocio1     VARCHAR(30),
  ufsocio1         VARCHAR(2),
  cpfsocio1        VARCHAR(15),
  identidadesocio1 VARCHAR(20),
  telsocio1        VARCHAR(20),
  celsocio1        VARCHAR(20),
  socio2           VARCHAR(50),
  enderecosocio2   VARCHAR(50),
  bairrosocio2     VARCHAR(30),
  cidadesocio2     VARCHAR(30),
  ufsocio2         VARCHAR(2),
  cpfsocio2        VARCHAR(17),
  identidadesocio2 VARCHAR(20),
  telsocio2        VARCHAR(20),
  celsocio2        VARCHAR(20),
  empcont          VARCHAR(50),
  cnpjcont         VARCHAR(20),
  enderecocont     VARCHAR(50),
  bairrocont       VARCHAR(30),
  cepcont          VARCHAR(12),
  cidadecont       VARCHAR(30),
  ufcont           VARCHAR(2),
  telcont          VARCHAR(20),
  celcont          VARCHAR(20),
  faxcont          VARCHAR(20),
  emailcont        VARCHAR(50),
  contador         VARCHAR(50),
  crccont          VARCHAR(20),
  cpfcont          VARCHAR(15),
  identidadecont   VARCHAR(20),
  empresacont      VARCHAR(50),
  PRIMARY KEY (codempresa),
  KEY ix_cnpj (cnpj)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Profiles: one "S"/"N" column per right, read through the login row.
CREATE TABLE cadperfil (
  codperfil                       INT NOT NULL AUTO_INCREMENT,
  perfil                          VARCHAR(50),
  cadclient                       CHAR(1),
  cadfuncionario                  CHAR(1),
  cadempresa                      CHAR(1),
  cadproduto                      CHAR(1),
  caddepartamento                 CHAR(1),
  cadforncedor                    CHAR(1),
  cadgrupoconta                   CHAR(1),
  cadcontagerencial               CHAR(1),
  cadusuario                      CHAR(1),
  cadmoedas                       CHAR(1),
  opcancped                       CHAR(1),
  opincvale                       CHAR(1),
  opvendas                        CHAR(1),
  opinvale                        CHAR(1),
  opbaixavale                     CHAR(1),
  opcalculocustos                 CHAR(1),
  opcaixa                         CHAR(1),
  opconsultcomissao               CHAR(1),
  opcontrolecartoes               CHAR(1),
  oprecebimentos                  CHAR(1),
  opinccontaspagar                CHAR(1),
  relaniversario                  CHAR(1),
  relclientessemmovimentacao      CHAR(1),
  relcontaspagas                  CHAR(1),
  relcontaspagar                  CHAR(1),
  relreccaixa                     CHAR(1),
  reltitliq                       CHAR(1),
  relprecos                       CHAR(1),
  anresultado                     CHAR(1),
  anhiscliente                    CHAR(1),
  anabccli                        CHAR(1),
  anabcprod                       CHAR(1),
  ancomissao                      CHAR(1),
  anvendas                        CHAR(1),
  aninadim                        CHAR(1),
  anhistcli                       CHAR(1),
  cadperfil                       CHAR(1),
  oppedidos                       CHAR(1),
  anestoque                       CHAR(1),
  cadbanco                        CHAR(1),
  cadagenda                       CHAR(1),
  reltpvenda                      CHAR(1),
  cadcurso                        CHAR(1),
  cadparametro                    CHAR(1),
  anprojvendas                    CHAR(1),
  opgercarne                      CHAR(1),
  anacrescmensal                  CHAR(1),
  oposparticular                  CHAR(1),
  cadcidade                       CHAR(1),
  CadMarcas                       CHAR(1),
  cadaparelho                     CHAR(1),
  opprocos                        CHAR(1),
  mensagensfinanc                 CHAR(1),
  relfuxocaixa                    CHAR(1),
  oprecavulso                     CHAR(1),
  opcontrolpecas                  CHAR(1),
  cadcfop                         CHAR(1),
  opextrproduto                   CHAR(1),
  opbaixacontaspagar              CHAR(1),
  oppedfunc                       CHAR(1),
  anestatiticas                   CHAR(1),
  opbaixaverba                    CHAR(1),
  RelTituloEmAberto               CHAR(1),
  OpLancamentoAvulsoContasReceber CHAR(1),
  AlteraJuros                     CHAR(1),
  OpAlteraCliente                 CHAR(1),
  OpTrasnfMercadoria              CHAR(1),
  liberaseparacao                 CHAR(1),
  CancelaAbastecimento            CHAR(1),
  CancelaSangria                  CHAR(1),
  ImpCaixa                        CHAR(1),
  PRIMARY KEY (codperfil)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Further rights of a profile (codperfil2 = cadperfil.codperfil); outer-joined at login, never
-- written here.
CREATE TABLE cadperfil2 (
  codperfil2 INT NOT NULL,
  PRIMARY KEY (codperfil2)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Users. senha holds a salted hash (see the password rules).
CREATE TABLE cadusuario (
  codusur           INT NOT NULL AUTO_INCREMENT,
  login             VARCHAR(30),
  senha             VARCHAR(255),
  perfil            INT,
  depto             VARCHAR(50),
  status            CHAR(1),
  ExcluiItemPedido  CHAR(1) DEFAULT 'N',
  ControleCarrossel CHAR(1),
  codcaixa          INT,
  codfunc           INT,
  LiberaPreco       CHAR(1),
  FechaCaixa        CHAR(1),
  PRIMARY KEY (codusur),
  KEY ix_login (login),
  KEY ix_perfil (perfil)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Monthly sales goal per salesperson; filled by another program.
CREATE TABLE cadmetavenda (
  Ano       INT NOT NULL,
  Mes       INT NOT NULL,
  CodFunc   INT NOT NULL,
  Valor     DOUBLE,
  DiasUteis INT,
  PRIMARY KEY (Ano, Mes, CodFunc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Messages to employees written by another program; this one stamps when they were read.
CREATE TABLE cadmensagemsms (
  codmensagem INT NOT NULL AUTO_INCREMENT,
  mensagem    TEXT,
  CodFunc     INT,
  DtLeitura   DATE,
  HrLeitura   TIME,
  PRIMARY KEY (codmensagem),
  KEY ix_codfunc_dtleitura (CodFunc, DtLeitura)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Printers of the print agent; the section register only lists them.
CREATE TABLE cadimpressoras (
  codimpressora INT NOT NULL AUTO_INCREMENT,
  impressora    VARCHAR(50),
  PRIMARY KEY (codimpressora),
  KEY ix_impressora (impressora)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ================================================================================================
-- Registers
-- ================================================================================================

-- Customers.
CREATE TABLE cadcliente (
  codcli             BIGINT NOT NULL AUTO_INCREMENT,
  cliente            VARCHAR(80),
  endereco           VARCHAR(50),
  bairro             VARCHAR(30),
  cidade             VARCHAR(30),
  cep                VARCHAR(15),
  cpf                VARCHAR(15),
  tel1               VARCHAR(15),
  tel2               VARCHAR(15),
  tel3               VARCHAR(15),
  dtcadastro         DATE,
  dtnascimento       DATE,
  dtultvisita        DATE,
  dtprimeiroservico  DATE,
  uf                 VARCHAR(2),
  foto               VARCHAR(1000),
  mae                VARCHAR(80),
  pai                VARCHAR(80),
  tipofj             VARCHAR(1),
  cnpj               VARCHAR(20),
  contato            VARCHAR(50),
  telcontato         VARCHAR(20),
  sexo               VARCHAR(1),
  codcidade          INT,
  codbairro          INT,
  revenda            VARCHAR(1),
  obs                TEXT,
  tipovenda          VARCHAR(1),
  apelido            VARCHAR(40),
  numero             VARCHAR(20),
  fantasia           VARCHAR(100),
  periodicidade      INT,
  captacao           VARCHAR(25),
  CodFunc            INT,
  codpais            INT,
  pais               VARCHAR(20),
  ClienteExterior    CHAR(1),
  limcred            DOUBLE,
  ContaCorrente      CHAR(1),
  PrazoContaCorrente INT,
  complemento        VARCHAR(50),
  email              VARCHAR(80),
  ie                 VARCHAR(25),
  PontoReferencia    VARCHAR(90),
  tipocontrado       VARCHAR(1),
  empresamae         VARCHAR(50),
  empresapai         VARCHAR(50),
  cpfmae             VARCHAR(15),
  cpfpai             VARCHAR(15),
  identidademae      VARCHAR(20),
  identidadepai      VARCHAR(20),
  enderecomae        VARCHAR(50),
  enderecopai        VARCHAR(50),
  bairromae          VARCHAR(30),
  bairropai          VARCHAR(30),
  cidademae          VARCHAR(30),
  cidadepai          VARCHAR(30),
  cepmae             VARCHAR(12),
  ceppai             VARCHAR(12),
  ufmae              VARCHAR(2),
  ufpai              VARCHAR(2),
  telmae             VARCHAR(20),
  telpai             VARCHAR(20),
  telampmae          VARCHAR(20),
  telemppai          VARCHAR(20),
  telcontatomae      VARCHAR(20),
  telcontatopai      VARCHAR(20),
  contatomae         VARCHAR(50),
  contatopai         VARCHAR(50),
  dtnascimentomae    DATE,
  dtnascimentopai    DATE,
  profissaomae       VARCHAR(30),
  profissaopai       VARCHAR(30),
  situacaocasal      VARCHAR(1),
  diasAtraso         INT,
  rg                 VARCHAR(20),
  pontos             DOUBLE,
  PRIMARY KEY (codcli),
  KEY index_codcli (codcli),
  KEY ix_cliente (cliente),
  KEY ix_apelido (apelido),
  KEY ix_cpf (cpf),
  KEY ix_cnpj (cnpj),
  KEY ix_cidade_uf (cidade, uf),
  KEY ix_fantasia (fantasia)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Products (revenda "S") and services (revenda "N"); qtestoque is the total over all branches.
CREATE TABLE cadprod (
  codprod                INT NOT NULL AUTO_INCREMENT,
  descricao              VARCHAR(80),
  coddepto               INT,
  codfornec              BIGINT,
  revenda                VARCHAR(1) DEFAULT 'S',
  dtcadastro             DATE,
  dtultcompra            DATE,
  dtultvenda             DATE,
  pcompra                DOUBLE,
  punit                  DOUBLE,
  percomis               DOUBLE,
  comissao               INT,
  pcusto                 DOUBLE,
  percustoop             DOUBLE,
  perlucro               DOUBLE,
  vllucro                DOUBLE,
  qtestoque              DOUBLE,
  iss                    DOUBLE,
  usuariocusto           INT,
  loginusuariocusto      VARCHAR(50),
  dtultcusto             DATE,
  pmensalidade           DOUBLE,
  qtmensalidade          INT,
  comissionado           VARCHAR(1),
  codcurso               INT,
  und                    VARCHAR(5),
  lucrozero              DOUBLE,
  percdebpiscofins       DOUBLE,
  perccredpiscofins      DOUBLE,
  perclucromenorpreco    DOUBLE,
  vlmenorpreco           DOUBLE,
  vlfrete                DOUBLE,
  perccredicms           DOUBLE,
  percdebicms            DOUBLE,
  vlcredicms             DOUBLE,
  vldebicms              DOUBLE,
  percipi                DOUBLE,
  vlipi                  DOUBLE,
  vlcredpiscofins        DOUBLE,
  vldebpiscofins         DOUBLE,
  foradelinha            VARCHAR(1) DEFAULT 'N',
  vlcredicmsfrete        DOUBLE,
  percredicmsfrete       DOUBLE,
  vliss                  DOUBLE,
  vlcustooperacional     DOUBLE,
  vlcomissao             DOUBLE,
  turno                  VARCHAR(1),
  vllucromenpreco        DOUBLE,
  codfabricante          VARCHAR(25),
  modelo                 VARCHAR(50),
  peso                   DOUBLE,
  codintempresa          INT,
  carrochefe             VARCHAR(1),
  contagemespecial       VARCHAR(1),
  pfrete                 DOUBLE,
  codsecao               INT,
  tis                    VARCHAR(1),
  estoqueminimo          INT,
  estoqueideal           INT,
  ean13                  VARCHAR(20),
  dun                    VARCHAR(20),
  posicao                VARCHAR(20),
  perfgts                DOUBLE,
  vlfgts                 DOUBLE,
  NomenclaturaMercosul   VARCHAR(15),
  quota                  DOUBLE,
  perirpj                DOUBLE,
  vlirpj                 DOUBLE,
  percsll                DOUBLE,
  vlcsll                 DOUBLE,
  perinss                DOUBLE,
  vlinss                 DOUBLE,
  percofins              DOUBLE,
  vlcofins               DOUBLE,
  per_icms_antec         DOUBLE,
  vl_icms_antec          DOUBLE,
  custocont              DOUBLE,
  codgenero              VARCHAR(2),
  cod_lst                VARCHAR(4),
  cst                    VARCHAR(2),
  prvarejo               DOUBLE,
  vllucrovarejo          DOUBLE,
  menorprvarejo          DOUBLE,
  vlclucromenorprvarejo  DOUBLE,
  percomissvarejo        DOUBLE,
  vlcomissvarejo         DOUBLE,
  vlsubstituicao         DOUBLE,
  percsubstituicao       DOUBLE,
  percdebipi             DOUBLE,
  vldebipi               DOUBLE,
  vlBaseST               DOUBLE,
  gerencial              DOUBLE,
  perccredcofins         DOUBLE,
  vlcredcofins           DOUBLE,
  prconcorrente          DOUBLE,
  CodFortes              INT,
  ClasificFiscalFortes   INT,
  GrupoFortes            INT,
  UndEquivalenteFortes   DOUBLE,
  UndMedDIEF             VARCHAR(2),
  UndMedCENFOP           VARCHAR(2),
  ComPe                  VARCHAR(1),
  Tamanho                VARCHAR(20),
  Referencia             VARCHAR(20),
  TipoTributacao         INT,
  TipoSubstituicao       INT,
  TipoRecolhimento       INT,
  importado              VARCHAR(1),
  ComissaoEspecial       VARCHAR(1),
  MercUsada              VARCHAR(1),
  materiaprima           VARCHAR(1) DEFAULT 'N',
  percfrete              DOUBLE,
  Status                 VARCHAR(20),
  DtPrevDevol            DATE,
  TipoFracionamento      VARCHAR(10),
  PrazoFonecEntrega      INT,
  Sazonal                VARCHAR(1),
  InicioSazonalidade     DATE,
  FimSazonalidade        DATE,
  DtVencimento           DATE,
  Categoria              VARCHAR(15),
  PCustoCont             DOUBLE,
  CodEndereco            INT,
  acessorio              VARCHAR(1),
  ProducPropria          VARCHAR(1),
  Calcados               VARCHAR(1),
  aplicacao              VARCHAR(50),
  ModBCST                INT,
  Idioma                 VARCHAR(1),
  PerComissExt           DOUBLE,
  VlComissExt            DOUBLE,
  percdifconcorrente     DOUBLE,
  DiasGarantia           INT,
  TabPreco               VARCHAR(1),
  TributECF              VARCHAR(10),
  PesoVariavel           VARCHAR(1),
  EnviaBalanca           VARCHAR(1),
  descrresumida          VARCHAR(40),
  PerCustoProducao       DOUBLE,
  VLCustoProducao        DOUBLE,
  CodSubSecao            INT,
  foto                   VARCHAR(100),
  foto2                  BLOB,
  QtMinVenda             INT,
  localizacao            VARCHAR(200),
  Excluido               VARCHAR(1) DEFAULT 'N',
  CorMiudeza             VARCHAR(1),
  IndOuro                DOUBLE,
  IndBanho               DOUBLE,
  IndMaoDeObra           DOUBLE,
  cor                    VARCHAR(30),
  brinde                 VARCHAR(40),
  HrHomem                DOUBLE,
  ComissProducao         DOUBLE,
  perfilprod             INT,
  VlFECOP                DOUBLE,
  PerFecop               DOUBLE,
  CSTPisEnt              VARCHAR(2),
  CSTCofinsEnt           VARCHAR(2),
  CSTIPIEnt              VARCHAR(2),
  CSTPisSai              VARCHAR(2),
  CSTCofinsSai           VARCHAR(2),
  CSTIPISai              VARCHAR(2),
  qtNaGrade              DOUBLE,
  cstIpi                 VARCHAR(2),
  cstEnt                 VARCHAR(3),
  CFOPVenda              VARCHAR(5),
  TempoProducao          TIME,
  TamanhoPe              VARCHAR(30),
  TIPO_ITEM              VARCHAR(2),
  Veiculo                VARCHAR(1),
  QZtpOp                 INT,
  QZchassi               VARCHAR(17),
  QZcCor                 VARCHAR(4),
  QZxCor                 VARCHAR(40),
  QZpot                  VARCHAR(4),
  QZcilin                VARCHAR(4),
  QZpesoL                VARCHAR(9),
  QZpesoB                VARCHAR(9),
  QZnSerie               VARCHAR(9),
  QZtpComb               VARCHAR(2),
  QZnMotor               VARCHAR(21),
  QZCMT                  VARCHAR(9),
  QZdist                 VARCHAR(4),
  QZanoMod               INT,
  QZanoFab               INT,
  QZtpPint               VARCHAR(1),
  QZtpVeic               INT,
  QZespVeic              INT,
  QZVIN                  VARCHAR(1),
  QZcondVeic             INT,
  QZcMod                 INT,
  QZcCorDENATRAN         VARCHAR(2),
  QZlota                 INT,
  QZtpRest               INT,
  QZrenavam              VARCHAR(20),
  Ouro                   VARCHAR(1),
  PesoAU                 DOUBLE,
  UnCompra               VARCHAR(3),
  QtEmbCompra            INT,
  Quadro                 VARCHAR(1),
  Perca                  DOUBLE,
  Largura                DOUBLE,
  XAltura                DOUBLE,
  XLargura               DOUBLE,
  CodModelo              INT,
  EndProd                VARCHAR(10),
  CodMarca               INT,
  Situacao               VARCHAR(20),
  MarkUp                 DOUBLE,
  MarkUpMPreco           DOUBLE,
  PrAtacado              DOUBLE,
  MenorPrAtacado         DOUBLE,
  RegIBAMA               VARCHAR(15),
  CotrolIBAMA            VARCHAR(1),
  VlLucroAtacado         DOUBLE,
  VlLucroAtacadoMPr      DOUBLE,
  PercLucroAtacado       DOUBLE,
  PercLucroAtacadoMPr    DOUBLE,
  MarkUpAtacado          DOUBLE,
  MarkUpAtacadoMPr       DOUBLE,
  MultiploAtacado        INT,
  EnviaTablet            VARCHAR(1),
  NatReceita             INT,
  importadopdv           VARCHAR(1),
  FotoDB                 BLOB,
  pktemp                 VARCHAR(50),
  SerieHistorico         INT,
  GrauHistorico          INT,
  FOLHEACAO              DOUBLE,
  OUTROS                 DOUBLE,
  CAMADA                 DOUBLE,
  VALOROURO              DOUBLE,
  CUSTOUNITARIO          DOUBLE,
  INDICE                 DOUBLE,
  PEDRA                  DOUBLE,
  MAODEOBRA              DOUBLE,
  VENDAEMOURO            VARCHAR(1),
  PRCUSTOBRUTO           DOUBLE,
  MARGELUCROBRUTO        DOUBLE,
  PRBRUTO                DOUBLE,
  codsecaopk             VARCHAR(50),
  codfornecpk            VARCHAR(50),
  NomenclaturaMercosulpk VARCHAR(50),
  ordemAtendimento       INT,
  Alinhamento            VARCHAR(2),
  ImpOS                  CHAR(1),
  QtMinFilial            DOUBLE,
  Promocional            CHAR(1),
  prpadrao               DOUBLE,
  vlfixComissao          DOUBLE,
  codfunc                INT,
  CEST                   VARCHAR(10),
  PRIMARY KEY (codprod),
  KEY ix_descricao (descricao),
  KEY ix_ean13 (ean13),
  KEY ix_referencia (Referencia),
  KEY ix_codfabricante (codfabricante),
  KEY ix_codsecao (codsecao),
  KEY ix_revenda (revenda),
  KEY ix_aplicacao (aplicacao),
  KEY ix_codprod_revenda_descricao (codprod, revenda, descricao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Product sections.
CREATE TABLE cadsecao (
  codsecao    INT NOT NULL AUTO_INCREMENT,
  secao       VARCHAR(50),
  coddepto    INT,
  tpClasse    VARCHAR(2),
  Pneu        VARCHAR(1),
  EnviaTabela VARCHAR(1),
  DescPedido  VARCHAR(1),
  OrdemTabela INT,
  PerComissao DOUBLE,
  PRIMARY KEY (codsecao),
  KEY ix_secao (secao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Employees and salespeople.
CREATE TABLE cadfunc (
  codfunc           INT NOT NULL AUTO_INCREMENT,
  nome              VARCHAR(50),
  endereco          VARCHAR(50),
  bairro            VARCHAR(30),
  cidade            VARCHAR(30),
  cep               VARCHAR(11),
  cpf               VARCHAR(15),
  identidade        VARCHAR(30),
  ctps              VARCHAR(30),
  pis               VARCHAR(20),
  titulo            VARCHAR(30),
  reservista        VARCHAR(20),
  sro               VARCHAR(10),
  dtnascimento      DATE,
  dtadmissao        DATE,
  dtcadastro        DATE,
  dtdemissao        DATE,
  sexo              VARCHAR(1),
  funcao            VARCHAR(50),
  comissaoespecial  DOUBLE,
  especial          VARCHAR(1),
  recebecomissao    VARCHAR(1),
  tipovendedor      VARCHAR(1),
  tel1              VARCHAR(20),
  tel2              VARCHAR(20),
  tel3              VARCHAR(20),
  ativo             VARCHAR(1),
  perccomiss        DOUBLE,
  percomiss_24hs    DOUBLE,
  percomiss_rcf     DOUBLE,
  percomiss         DOUBLE,
  percomiss_app     DOUBLE,
  ChefeEquipe       VARCHAR(1),
  Apelido           VARCHAR(50),
  viagem            INT,
  ComissaoServico   VARCHAR(1),
  ComissaoImportado VARCHAR(1),
  ComissaoNacional  VARCHAR(1),
  PerComissInicial  DOUBLE,
  PerComissFinal    DOUBLE,
  instrumentador    VARCHAR(1),
  Motorista         VARCHAR(1),
  Uf                VARCHAR(2),
  CBO               INT,
  NumDependente     INT,
  Premio            DOUBLE,
  QtSalario         INT,
  codmatricula      INT,
  Professor         VARCHAR(1),
  Revenda           VARCHAR(1),
  Numero            VARCHAR(7),
  supervisor        VARCHAR(1),
  IMEI              VARCHAR(20),
  Email             VARCHAR(80),
  NumPedAtual       INT,
  NumPedInicial     INT,
  NumPedFinal       INT,
  TipoFunc          VARCHAR(1),
  Comissao          DOUBLE,
  codsupervisor     INT,
  codtablet         INT,
  codvendedorext    INT,
  pktemp            VARCHAR(50),
  tpcomissao        VARCHAR(1),
  MEC               VARCHAR(1),
  BAL               VARCHAR(1),
  ALI               VARCHAR(1),
  TRO               VARCHAR(1),
  SenhaVendedor     VARCHAR(255),
  abastecimento     VARCHAR(1),
  sangria           VARCHAR(1),
  Estoquista        VARCHAR(1),
  PRIMARY KEY (codfunc),
  KEY ix_nome (nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Tenders; tipo "D" cash, "CH" cheque, "CC"/"CD" cards, "PR" promissory note, "DS" trade bill, "VB"
-- supplier allowance, and the rest.
CREATE TABLE cadmoeda (
  codmoeda         INT NOT NULL AUTO_INCREMENT,
  moeda            VARCHAR(50),
  txadministrativa DOUBLE,
  prazo            INT,
  parcela          VARCHAR(1),
  tipo             VARCHAR(2),
  saldoinicial     DOUBLE,
  saldoatual       DOUBLE,
  codbanco         INT,
  codfornec        BIGINT,
  percdesconto     DOUBLE,
  PRIMARY KEY (codmoeda),
  KEY ix_tipo (tipo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Payment plans named on orders; filled by another program.
CREATE TABLE cadformapagamento (
  CodForma  INT NOT NULL AUTO_INCREMENT,
  Descricao VARCHAR(50),
  PRIMARY KEY (CodForma),
  KEY ix_descricao (Descricao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Suppliers, with the deposit data printed on payment authorisations.
CREATE TABLE cadfornec (
  codfornec            BIGINT NOT NULL AUTO_INCREMENT,
  fornecedor           VARCHAR(90),
  fantasia             VARCHAR(50),
  endereco             VARCHAR(60),
  bairro               VARCHAR(50),
  cidade               VARCHAR(30),
  uf                   VARCHAR(2),
  cep                  VARCHAR(11),
  cgc                  VARCHAR(19),
  ie                   VARCHAR(50),
  cpf                  VARCHAR(50),
  tel1                 VARCHAR(15),
  tel2                 VARCHAR(15),
  tel3                 VARCHAR(15),
  contato              VARCHAR(50),
  telcontato           VARCHAR(15),
  fornecgarantia       VARCHAR(1),
  diasentregapeca      INT,
  codcli               BIGINT,
  diasdepagamentoverba INT,
  prazoentrega         INT,
  dtulcompra           DATE,
  dtultrecebimento     DATE,
  ativo                VARCHAR(1),
  diasgarantia         INT,
  titularconta1        VARCHAR(50),
  banco                VARCHAR(50),
  agencia              VARCHAR(20),
  contacorrente        VARCHAR(25),
  tipoconta1           VARCHAR(2),
  titularconta2        VARCHAR(50),
  banco1               VARCHAR(50),
  agencia1             VARCHAR(20),
  contacorrente1       VARCHAR(25),
  tipoconta2           VARCHAR(2),
  PRIMARY KEY (codfornec),
  KEY ix_fornecedor (fornecedor),
  KEY ix_cgc (cgc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Cities.
CREATE TABLE cadcidade (
  codcidade INT NOT NULL AUTO_INCREMENT,
  cidade    VARCHAR(20),
  uf        VARCHAR(2),
  PRIMARY KEY (codcidade),
  KEY ix_cidade (cidade)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The shop's bank and cash accounts.
CREATE TABLE cadbanco (
  codbanco      INT NOT NULL AUTO_INCREMENT,
  banco         VARCHAR(50),
  agencia       VARCHAR(20),
  contacorrente VARCHAR(25),
  numbanco      VARCHAR(10),
  PRIMARY KEY (codbanco)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Bank names by bank number, which cheques point to; filled by another program.
CREATE TABLE bancos (
  codbanco INT NOT NULL,
  banco    VARCHAR(50),
  PRIMARY KEY (codbanco),
  KEY ix_banco (banco)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Departments.
CREATE TABLE caddepartamento (
  coddepto     INT NOT NULL AUTO_INCREMENT,
  departamento VARCHAR(50),
  PRIMARY KEY (coddepto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Groups of management accounts.
CREATE TABLE cadgrupoconta (
  codgrupoconta INT NOT NULL AUTO_INCREMENT,
  descricao     VARCHAR(50),
  PRIMARY KEY (codgrupoconta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Management accounts.
CREATE TABLE cadcontagerencial (
  codconta      INT NOT NULL AUTO_INCREMENT,
  codgrupoconta INT,
  descricao     VARCHAR(50),
  despesa       VARCHAR(1),
  codcontan4    VARCHAR(30),
  PRIMARY KEY (codconta),
  KEY ix_descricao (descricao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Chart of accounts; filled by another program.
CREATE TABLE cadcontacontabilnv4 (
  codcontan4 VARCHAR(30) NOT NULL,
  Descricao  VARCHAR(60),
  PRIMARY KEY (codcontan4)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Tax operation codes.
CREATE TABLE cadcfop (
  cfop        INT NOT NULL,
  descricao   VARCHAR(500),
  abreviatura VARCHAR(20),
  tipo        VARCHAR(1),
  PRIMARY KEY (cfop)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Brands.
CREATE TABLE cadmarcas (
  codmarca INT NOT NULL AUTO_INCREMENT,
  marca    VARCHAR(20),
  PRIMARY KEY (codmarca),
  KEY ix_marca (marca)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Device types (pedido.cadaparelho = codaparelho).
CREATE TABLE cadaparelho (
  codaparelho    INT NOT NULL AUTO_INCREMENT,
  aparelho       VARCHAR(20),
  codfornec      BIGINT,
  diasdegarantia INT,
  PRIMARY KEY (codaparelho),
  KEY ix_aparelho (aparelho),
  KEY ix_codfornec (codfornec)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Vehicles registered by another program; only the plate is read.
CREATE TABLE cadveiculo (
  codveiculo INT NOT NULL AUTO_INCREMENT,
  placa      VARCHAR(8),
  PRIMARY KEY (codveiculo),
  KEY ix_placa (placa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ================================================================================================
-- Prices and inventories filled by other programs
-- ================================================================================================

-- A customer's own price table; only ativa = "S" counts. No punit/percomiss/vlcomissao here:
-- readers take them from the items by name.
CREATE TABLE cadtabcli (
  CodTabCli INT NOT NULL AUTO_INCREMENT,
  codcli    BIGINT,
  ativa     VARCHAR(1),
  PRIMARY KEY (CodTabCli),
  KEY ix_codcli (codcli)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Rows of a price table; tipo "T" (taxi drivers) and "R" (vehicle resellers) are the sale-type
-- tables.
CREATE TABLE cadtabcliitens (
  codtabcli  INT,
  codcli     BIGINT,
  codprod    INT,
  tipo       VARCHAR(1),
  punit      DOUBLE,
  percomiss  DOUBLE,
  vlcomissao DOUBLE,
  idlinha            BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  KEY ix_codprod_tipo (codprod, tipo),
  KEY ix_codtabcli_codcli (codtabcli, codcli),
  PRIMARY KEY (idlinha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Discount percent per tender type (cadmoeda.tipo).
CREATE TABLE caddesconto (
  tipo    VARCHAR(2) NOT NULL,
  perdesc DOUBLE,
  PRIMARY KEY (tipo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Unit price from a quantity upwards.
CREATE TABLE precoqtde (
  codprod INT,
  qtde    DOUBLE,
  preco   DOUBLE,
  idlinha            BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  KEY ix_codprod_qtde (codprod, qtde),
  PRIMARY KEY (idlinha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Inventory counts.
CREATE TABLE cadinventario (
  codinvent  INT NOT NULL AUTO_INCREMENT,
  dtatualiza DATE,
  HrAtualiza TIME,
  PRIMARY KEY (codinvent),
  KEY ix_dtatualiza (dtatualiza)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Products of an inventory; qt01..qt10 are the counts of branches 1 to 10.
CREATE TABLE itensinventario (
  codinvent   INT,
  codprod     INT,
  MultEmpresa VARCHAR(1),
  qt01        DOUBLE,
  qt02        DOUBLE,
  qt03        DOUBLE,
  qt04        DOUBLE,
  qt05        DOUBLE,
  qt06        DOUBLE,
  qt07        DOUBLE,
  qt08        DOUBLE,
  qt09        DOUBLE,
  qt10        DOUBLE,
  idlinha            BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  KEY ix_codprod_multempresa (codprod, MultEmpresa),
  KEY ix_codinvent (codinvent),
  PRIMARY KEY (idlinha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ================================================================================================
-- Stock
-- ================================================================================================

-- Stock of a product in a branch: one row per branch and product.
CREATE TABLE estoquef (
  codestfil INT NOT NULL AUTO_INCREMENT,
  codfilial INT,
  codprod   INT,
  qt        DOUBLE,
  prunit    DOUBLE,
  PRIMARY KEY (codestfil),
  UNIQUE KEY ux_codprod_codfilial (codprod, codfilial),
  KEY ix_codfilial (codfilial),
  KEY ix_codprod_qt (codprod, qt)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Stock history.
CREATE TABLE estoquefilial (
  codestoque   INT NOT NULL AUTO_INCREMENT,
  codprod      INT,
  codfilial    INT,
  numped       BIGINT,
  codnfentrada INT,
  qt           DOUBLE,
  pcusto       DOUBLE,
  punit        DOUBLE,
  historico    VARCHAR(200),
  dtestoque    DATE,
  hrestoque    TIME,
  codusur      INT,
  usuario      VARCHAR(30),
  tipo         VARCHAR(1),
  PRIMARY KEY (codestoque),
  KEY ix_codprod_codfilial_dtestoque (codprod, codfilial, dtestoque),
  KEY ix_numped (numped)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Transfers between branches.
CREATE TABLE tabtransferencia (
  codtransferencia INT NOT NULL AUTO_INCREMENT,
  codfilialorigem  INT,
  codfilialdestino INT,
  historico        VARCHAR(100),
  dttransferencia  DATE,
  hrtransferencia  TIME,
  codusur          INT,
  usurario         VARCHAR(20),
  dtbaixa          DATE,
  hrbaixa          TIME,
  codusurbaixa     INT,
  usurbaixa        VARCHAR(20),
  PRIMARY KEY (codtransferencia),
  KEY ix_dttransferencia (dttransferencia),
  KEY ix_codfilialorigem (codfilialorigem),
  KEY ix_codfilialdestino (codfilialdestino),
  KEY ix_dtbaixa (dtbaixa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Items of a transfer.
CREATE TABLE transfitens (
  coditem          INT NOT NULL AUTO_INCREMENT,
  codtransferencia INT,
  codfilialorigem  INT,
  codfilialdestino INT,
  codprod          INT,
  qt               DOUBLE,
  historico        VARCHAR(100),
  obs              VARCHAR(255),
  dttransferencia  DATE,
  hrtransferencia  TIME,
  codusur          INT,
  usuario          VARCHAR(20),
  dtbaixa          DATE,
  hrbaixa          TIME,
  baixado          VARCHAR(1),
  codusurbaixa     INT,
  PRIMARY KEY (coditem),
  KEY ix_codtransferencia (codtransferencia),
  KEY ix_codprod_dtbaixa (codprod, dtbaixa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Stock-out notes.
CREATE TABLE ruptura (
  CodFilial INT,
  CodProd   INT,
  CodCli    BIGINT,
  Qt        DOUBLE,
  Data      DATE,
  Hora      TIME,
  CodUsur   INT,
  Usuario   VARCHAR(30),
  NumPed    BIGINT,
  VLUNIT    DOUBLE,
  idlinha            BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  KEY ix_codprod (CodProd),
  KEY ix_numped (NumPed),
  KEY ix_data (Data),
  PRIMARY KEY (idlinha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Goods receipts (suppliers' invoices).
CREATE TABLE nfentradas (
  numtransent  INT NOT NULL AUTO_INCREMENT,
  codfornec    BIGINT,
  dtentrada    DATE,
  dtemissao    DATE,
  prcompra     DOUBLE,
  aliqicms     DOUBLE,
  bsicms       DOUBLE,
  vlicms       DOUBLE,
  qtent        DOUBLE,
  qtentger     DOUBLE,
  aliqipi      DOUBLE,
  bsipi        DOUBLE,
  vlipi        DOUBLE,
  vltotalnf    DOUBLE,
  vltotalnfger DOUBLE,
  numnota      INT,
  serie        VARCHAR(1),
  cfop         INT,
  codconta     INT,
  aliqdesc     DOUBLE,
  codusurent   INT,
  usurent      VARCHAR(15),
  tipo         VARCHAR(5),
  CodFilial    INT,
  HrEntrada    TIME,
  PRIMARY KEY (numtransent),
  KEY ix_codfilial_dtentrada (CodFilial, dtentrada),
  KEY ix_codfornec (codfornec),
  KEY ix_numnota (numnota)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Items of a goods receipt.
CREATE TABLE nfentradasitens (
  codent       INT NOT NULL AUTO_INCREMENT,
  codprod      INT,
  qtent        DOUBLE,
  aliqicms     DOUBLE,
  aliqipi      DOUBLE,
  prcompra     DOUBLE,
  numnota      INT,
  numtransent  BIGINT,
  vltotalnf    DOUBLE,
  cfop         INT,
  dtentrada    DATE,
  dtemissao    DATE,
  codfornec    BIGINT,
  codusurent   INT,
  usurent      VARCHAR(15),
  bsicms       DOUBLE,
  vlicms       DOUBLE,
  bsipi        DOUBLE,
  vlipi        DOUBLE,
  qtentger     DOUBLE,
  vltotalnfger DOUBLE,
  serie        VARCHAR(1),
  codconta     INT,
  aliqdesc     DOUBLE,
  und          VARCHAR(5),
  PRIMARY KEY (codent),
  KEY ix_numtransent_numnota (numtransent, numnota),
  KEY ix_codprod (codprod)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ================================================================================================
-- Orders, service orders and the workshop
-- ================================================================================================

-- Orders, counter sales, service orders and quotes.
CREATE TABLE pedido (
  numped                     BIGINT NOT NULL AUTO_INCREMENT,
  comanda                    INT,
  codcli                     BIGINT,
  codrecibo                  INT,
  vlcusto                    DOUBLE,
  vltotal                    DOUBLE,
  vldesconto                 DOUBLE,
  vlliquido                  DOUBLE,
  dtpedido                   DATE,
  dtvenc                     DATE,
  codvend1                   INT,
  codvend2                   INT,
  codvend3                   INT,
  vlcomissao                 DOUBLE,
  faturado                   VARCHAR(1),
  dtfatura                   DATE,
  codusur                    VARCHAR(5),  -- user code written as text
  codfuncdeb                 INT,
  carnegerado                VARCHAR(1),
  codmarca                   INT,
  tipoatendimento            VARCHAR(1),
  cadaparelho                INT,
  modelo                     VARCHAR(30),
  numeroserie                VARCHAR(20),
  voltagem                   VARCHAR(5),
  dtprevisao                 DATE,
  defeito                    TEXT,
  obs1                       TEXT,
  acessorios                 TEXT,
  status                     VARCHAR(1),
  osgarantia                 VARCHAR(1),
  esperapeca                 VARCHAR(1),
  dtchegadapeca              DATE,
  dtcompraaparelho           DATE,
  codfornecgarantia          BIGINT,
  nfpeca                     INT,
  dtnfpeca                   DATE,
  codrevenda                 INT,
  nfcompra                   INT,
  codfuncfechaos             INT,
  funcfechaos                VARCHAR(100),
  funcreabreos               VARCHAR(100),
  codfuncreabreos            INT,
  tecnico                    INT,
  dtconclusaoos              DATE,
  horaconclusaoos            VARCHAR(20),
  obsinterna                 TEXT,
  protocologarantia          INT,
  dtprotocologarantia        DATE,
  dtchegadapecareal          DATE,
  peso                       DOUBLE,
  vlfrete                    DOUBLE,
  vlcomissfrete              DOUBLE,
  vlliqfrete                 DOUBLE,
  vlprodutos                 DOUBLE,
  dtpagcomissaofrete         DATE,
  codfunc                    INT,
  lote                       INT,
  tipopedido                 VARCHAR(1),
  perlucro                   DOUBLE,
  vlpcustovenda              DOUBLE,
  vlpcustovendareal          DOUBLE,
  perlucroreal               DOUBLE,
  emissaonf                  DATE,
  numnota                    INT,
  obs2                       VARCHAR(275),
  obs3                       VARCHAR(80),
  usuariodig                 VARCHAR(30),
  solicitante                VARCHAR(50),
  dtSolicitada               DATE,
  HrSolicitada               TIME,
  Marca                      VARCHAR(30),
  PontoReferencia            VARCHAR(90),
  TelSolicitante             VARCHAR(20),
  Solicitacao                VARCHAR(200),
  percdesconto               DOUBLE,
  PrazoEntrega               VARCHAR(40),
  CondicaoPagamento          VARCHAR(40),
  devolucao                  VARCHAR(1),
  notacompra                 INT,
  EnderecoCobranca           VARCHAR(80),
  TelCobranca                VARCHAR(20),
  fator1                     DOUBLE,
  fator2                     DOUBLE,
  fator3                     DOUBLE,
  fator4                     DOUBLE,
  parc1                      DOUBLE,
  parc2                      DOUBLE,
  parc3                      DOUBLE,
  parc4                      DOUBLE,
  desistiu                   VARCHAR(1),
  CodFilial                  INT,
  AlteracoesOS               TEXT,
  usuarioaguardaretirada     VARCHAR(100),
  codusuarioaguadaretirarada INT,
  placa                      VARCHAR(7),
  ano                        INT,
  kilometragem               INT,
  cpf                        VARCHAR(20),
  foto                       VARCHAR(80),
  PerComissChefe             DOUBLE,
  CodChefe                   INT,
  PerComissVendedor          DOUBLE,
  CodVendedor                INT,
  CodCobrador                INT,
  PerComissCobrador          DOUBLE,
  PerComissFinalChefe        DOUBLE,
  PerComissFinalVendedor     DOUBLE,
  ComissInicialChefe         DOUBLE,
  ComissFinalChefe           DOUBLE,
  ComissInicialVendedor      DOUBLE,
  ComissFinalVendedor        DOUBLE,
  DtPagComissInicialVendedor DATE,
  DtPagComissFinalVendedor   DATE,
  DtPagComissInicialChefe    DATE,
  DtPagComissFinalChefe      DATE,
  Quitado                    VARCHAR(1),
  selecionado                VARCHAR(1),
  UsurComissInicialVendedor  VARCHAR(30),
  UsurComissFinalVendedor    VARCHAR(30),
  UsurComissInicialChefe     VARCHAR(30),
  UsurComissFinalChefe       VARCHAR(30),
  dtfinalizacao              DATE,
  foto2                      VARCHAR(100),
  TipoComiss                 VARCHAR(20),
  PercComiss                 DOUBLE,
  DtPrevDevolucao            DATE,
  DescBaseComiss             DOUBLE,
  PedidoComiss               BIGINT,
  OSFabricante               VARCHAR(20),
  dtOSFabricante             DATE,
  DtDevolucao                DATE,
  Estatistica                VARCHAR(1),
  cliente                    VARCHAR(80),
  DtEntrega                  DATE,
  VlEntrada                  DOUBLE,
  NumPedOrig                 BIGINT,
  situacao                   VARCHAR(1),
  dtcaixa                    DATE,
  UsurConf                   INT,
  indice                     DOUBLE,
  HrPedido                   TIME,
  gerouPontos                VARCHAR(1),
  CodOS                      INT,
  CodDAV                     INT,
  pontos                     DOUBLE,
  numchassi                  VARCHAR(17),
  TpServico                  VARCHAR(17),
  TpOS                       VARCHAR(17),
  Cor                        VARCHAR(20),
  NomeCor                    VARCHAR(40),
  ModFrete                   VARCHAR(3),
  SerialECF                  VARCHAR(20),
  CodForma                   INT,
  NumRevisaoOrc              INT,
  DtRevisaoOrc               DATE,
  CodMoeda                   INT,
  Resultado                  VARCHAR(1),
  vldevolucao                DOUBLE,
  QtItens                    INT,
  NumPedExt                  INT,
  codsupervisor              INT,
  codvendedorext             INT,
  DtAceite                   DATE,
  ClienteReceita             VARCHAR(10),
  idade                      INT,
  entregue                   VARCHAR(1),
  GrauParentesco             VARCHAR(15),
  Favorecido                 VARCHAR(80),
  CodMedico                  INT,
  VlConsulta                 DOUBLE,
  dtcancelamento             DATE,
  Motcancelamento            TEXT,
  qtmix                      INT,
  pktemp                     VARCHAR(50),
  VENDABRUTO                 VARCHAR(1),
  HrPrevEntrega              TIME,
  vendaprazo                 VARCHAR(1),
  TipoOS                     VARCHAR(1),
  StatusServico              TEXT,  -- "A", "P" or "C", set by the workshop panel
  dtcancel                   DATE,
  DtPrevComissao             DATE,
  HrSaida                    DATETIME,
  chamarcliente              TINYINT(1),
  separacao                  VARCHAR(1),
  liberadoem                 DATETIME,
  liberadousur               VARCHAR(30),
  liberadocodusur            INT,
  entrega                    DATETIME,
  entregausur                VARCHAR(30),
  entregacodusur             INT,
  bloqueado                  VARCHAR(1),
  qtvolume                   INT,
  renavan                    VARCHAR(20),
  AnoFabticacao              INT,
  dtliberadocomissao         DATE,
  hrliberadocomissao         TIME,
  usurliberadocomissao       VARCHAR(50),
  codusurliberadocomissao    INT,
  PRIMARY KEY (numped),
  KEY index_numped (numped),
  KEY ix_codcli (codcli),
  KEY ix_dtpedido (dtpedido),
  KEY ix_dtfatura (dtfatura),
  KEY ix_codfunc (codfunc),
  KEY ix_placa (placa),
  KEY ix_numchassi (numchassi),
  KEY ix_status (status),
  KEY ix_tipopedido (tipopedido),
  KEY ix_codfilial (CodFilial),
  KEY ix_codfilial_dtfatura (CodFilial, dtfatura, tipopedido, lote, bloqueado),
  KEY ix_dtprevcomissao (DtPrevComissao),
  KEY ix_placa_modelo_marca (placa, modelo, Marca),
  KEY ix_codcli_tipoos (codcli, TipoOS, dtfatura, numchassi, placa),
  KEY ix_dtfatura_codmarca (dtfatura, codmarca, status, modelo, Marca, codcli),
  KEY ix_dtfatura_estatistica (dtfatura, Estatistica),
  KEY ix_modelo (modelo),
  KEY ix_osgarantia (osgarantia),
  -- The service-order desk's make over every order: the make checked inside the index.
  KEY ix_tipoos_dtcancel_marca (TipoOS, dtcancel, Marca, status)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Items of an order.
CREATE TABLE pedidoitens (
  coditem                      BIGINT NOT NULL AUTO_INCREMENT,
  obs                          TEXT,
  dtimpressao                  DATE,
  comanda                      INT,
  codcli                       BIGINT,
  codprod                      INT,
  pcusto                       DOUBLE,
  ptabela                      DOUBLE,
  punit                        DOUBLE,
  qt                           DOUBLE,
  vlcusto                      VARCHAR(50),  -- a number kept as text
  vlbruto                      DOUBLE,
  vldesc                       DOUBLE,
  vlliq                        DOUBLE,
  dtpedido                     DATE,
  vlcomissao                   DOUBLE,
  comissaopaga                 VARCHAR(1),
  numitem                      INT,
  codfunc                      INT,
  dtpagcomissao                DATE,
  codfuncdeb                   INT,
  codcurso                     VARCHAR(510),
  vlfrete                      DOUBLE,
  vlcomissfrete                DOUBLE,
  vlliqfrete                   DOUBLE,
  vlprodutos                   DOUBLE,
  dtpagcomissaofrete           DATE,
  lote                         INT,
  vllucro                      DOUBLE,
  perlucro                     DOUBLE,
  vllucroreal                  DOUBLE,
  perlucroreal                 DOUBLE,
  numnota                      INT,
  dtconclusao                  DATE,
  dtaprovacao                  DATE,
  codusuarioaprovacao          INT,
  usuarioaprovacao             VARCHAR(30),
  hraprovacao                  TIME,
  codusuarioconclusao          INT,
  usuarioconclusao             VARCHAR(30),
  hrconclusao                  TIME,
  status                       VARCHAR(2),
  envelope                     INT,
  dtpreventrega                DATE,
  hrpreventrega                TIME,
  hrimpressao                  TIME,
  usuarioimpressao             VARCHAR(30),
  codusuarioimpressao          INT,
  numped                       BIGINT,
  dtentrega                    DATE,
  hrentrega                    TIME,
  dtencaminhaimpressao         DATE,
  hrencaminhaimpressao         TIME,
  usuarioencaminhaimpressao    VARCHAR(30),
  CodProdOrig                  INT,
  NumVisita                    INT,
  CodItemOrig                  BIGINT,
  dtfinalizacao                DATE,
  usuarioentrega               VARCHAR(50),
  codusuarioentrega            INT,
  codusuarioencaminhaimpressao INT,
  hrfinalizacao                TIME,
  usuariofinalizacao           VARCHAR(50),
  codusuariofinalizaca         INT,
  codusuariofinalizacao        INT,
  dtprevtroca                  DATE,
  dttroca                      DATE,
  indice                       DOUBLE,
  CorAcessorio                 VARCHAR(40),
  CorImpressao                 VARCHAR(40),
  TextoImpressao               VARCHAR(200),
  qtRelativa                   DOUBLE,
  dimensao                     VARCHAR(30),
  Estatistica                  VARCHAR(1),
  CodImpressora                INT,
  Design                       VARCHAR(100),
  codgrade                     INT,
  pontos                       DOUBLE,
  PontosTroca                  DOUBLE,
  PontosPorReal                DOUBLE,
  xUND                         VARCHAR(3),
  DescCompl                    VARCHAR(50),
  SerialECF                    VARCHAR(20),
  indouro                      DOUBLE,
  DescGlobal                   DOUBLE,
  pktemp                       VARCHAR(50),
  KGSAIDA                      DOUBLE,
  vlcomissaoexterna            DOUBLE,
  perComissao                  DOUBLE,
  perComissaoExt               DOUBLE,
  vlorigin                     DOUBLE,
  codfunc2                     INT,
  situacao                     VARCHAR(1),
  dtConfirma                   DATE,
  DtPrevComissao               DATE,
  altura                       DOUBLE,
  largura                      DOUBLE,
  hrConfirma                   TIME,
  UsurConfirma                 VARCHAR(50),
  CodUsurConfirma              INT,
  PRIMARY KEY (coditem),
  KEY ix_numped (numped),
  KEY ix_codprod (codprod),
  KEY ix_codfunc (codfunc),
  KEY ix_codcli (codcli),
  KEY ix_dtpedido (dtpedido),
  KEY ix_dtpagcomissao_codfunc (dtpagcomissao, codfunc, numped, vlcomissao),
  -- The period's sales reports and the open orders' items printout sum from this one alone.
  KEY ix_numped_codprod_qt_vlliq (numped, codprod, qt, vlliq, codfunc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Supervisor releases of a price below the floor.
CREATE TABLE liberacaopreco (
  codliberacao INT NOT NULL AUTO_INCREMENT,
  codusuario   INT,
  usuario      VARCHAR(30),
  hora         VARCHAR(20),
  data         DATE,
  codprod      INT,
  pvenda       DOUBLE,
  pliberado    DOUBLE,
  menorpreco   DOUBLE,
  numped       BIGINT,
  qtde         DOUBLE,
  codusuariolibera INT,          -- the supervisor who released the price
  usuariolibera    VARCHAR(30),
  PRIMARY KEY (codliberacao),
  KEY ix_numped (numped)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Credit releases of an order; filled by another program.
CREATE TABLE liberacoes (
  codcli BIGINT,
  Pedido BIGINT,
  idlinha            BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  KEY ix_codcli_pedido (codcli, Pedido),
  PRIMARY KEY (idlinha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Workshop queue; the workshop panel finishes and pauses the rows.
CREATE TABLE servicos (
  id               INT NOT NULL AUTO_INCREMENT,
  codcli           BIGINT,
  numped           BIGINT,
  codprod          INT,
  coditem          BIGINT,
  tpClasse         VARCHAR(2),
  ordemAtendimento INT,
  cliente          VARCHAR(80),
  placa            VARCHAR(20),
  modelo           VARCHAR(30),
  cor              VARCHAR(20),
  codvendedor      INT,
  vendedor         VARCHAR(50),
  descricao        VARCHAR(80),
  dtFila           DATE,
  hrFila           TIME,
  TimeFila         DATETIME,
  OrdemDaFila      INT,
  status           VARCHAR(1),
  liberado         VARCHAR(1),
  hrLiberado       TIME,
  dtInicioServ     DATE,
  hrInicioServ     TIME,
  codmecanico      INT,
  mecanico         VARCHAR(50),
  codfunc          INT,
  dtFimServ        DATE,
  hrFimServ        TIME,
  pausado          VARCHAR(1) DEFAULT 'N',
  dtRetPausa       DATE,
  hrRetPausa       TIME,
  usurPausaRet     VARCHAR(30),
  codusurPausaRet  INT,
  PRIMARY KEY (id),
  KEY ix_coditem (coditem),
  KEY ix_numped_ordematendimento (numped, ordemAtendimento),
  KEY ix_liberado_status_pausado (liberado, status, pausado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Separation-ticket print queue: rows are written with impressao "O" and switched to "N" when the
-- set is complete; the print agent takes the "N" rows.
CREATE TABLE imprimir (
  id        BIGINT NOT NULL AUTO_INCREMENT,
  numped    BIGINT,
  codprod   INT,
  qtde      DOUBLE,
  impressao CHAR(1),
  TIPO      CHAR(1),
  PRIMARY KEY (id),
  KEY ix_numped (numped),
  KEY ix_impressao (impressao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Service appointments.
CREATE TABLE cadagenda (
  codagenda     INT NOT NULL AUTO_INCREMENT,
  servico       VARCHAR(1000),
  dtagendamento DATE,
  dtservico     DATE,
  hrservico     TIME,
  codcli        BIGINT,
  status        CHAR(1),
  dtrealizacao  DATE,
  hrrealizacao  TIME,
  placa         VARCHAR(8),
  PRIMARY KEY (codagenda),
  KEY ix_dtagendamento (dtagendamento),
  KEY ix_codcli (codcli),
  KEY ix_placa (placa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Payment forms noted on an order at the counter; filled by another program.
CREATE TABLE pedidoaux (
  numped   BIGINT,
  FormaPag VARCHAR(50),
  valor    DOUBLE,
  idlinha            BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  KEY ix_numped (numped),
  PRIMARY KEY (idlinha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Goods taken back on an order item; filled by another program.
CREATE TABLE trocaitens (
  numped  BIGINT,
  coditem BIGINT,
  qtde    DOUBLE,
  prvenda DOUBLE,
  idlinha            BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  KEY ix_coditem (coditem),
  KEY ix_numped (numped),
  PRIMARY KEY (idlinha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Trade-in documents of a customer; rows come from another program.
CREATE TABLE pedidotroca (
  NumPedUsado     BIGINT NOT NULL,
  codcli          BIGINT,
  valor           DOUBLE,
  dtprocessamento DATE,
  codusurproc     VARCHAR(20),
  usuarioproc     VARCHAR(50),
  numped          BIGINT,
  PRIMARY KEY (NumPedUsado),
  KEY ix_codcli_dtprocessamento (codcli, dtprocessamento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Goods of a trade-in document; filled by another program.
CREATE TABLE pedidousadoitens (
  NumPedUsado BIGINT,
  idlinha            BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  KEY ix_numpedusado (NumPedUsado),
  PRIMARY KEY (idlinha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Discount granted on an order, approved at invoicing; rows come from another program.
CREATE TABLE caddescconcedido (
  CodDesconto  INT NOT NULL AUTO_INCREMENT,
  numped       BIGINT,
  Valor        DOUBLE,
  dtAprov      DATE,
  hrAprov      TIME,
  codusurAprov INT,
  usurAprov    VARCHAR(50),
  PRIMARY KEY (CodDesconto),
  KEY ix_numped (numped)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ================================================================================================
-- Cashier, receivables and till
-- ================================================================================================

-- Receivables and the cashier's ledger. parcela "0" is an order's pending total; dtquitacao NULL =
-- open; cxencerrado NULL = taken in the open till.
CREATE TABLE contasreceber (
  codrec           BIGINT NOT NULL AUTO_INCREMENT,
  numped           BIGINT,
  codcli           BIGINT,
  parcela          VARCHAR(50),  -- "0" pending total, "1", "2"..., "01/03" after the renumbering
  vlliq            DOUBLE,
  vltotal          DOUBLE,
  vlsubtotal       DOUBLE,
  vldesc           DOUBLE,
  txadministrativa DOUBLE,
  txjuros          DOUBLE,
  dtfaturamento    DATE,
  dtvencimento     DATE,
  dtquitacao       DATE,
  cxencerrado      DATE,
  acertado         CHAR(1),
  avulso           CHAR(1) DEFAULT 'N',
  Acerto           CHAR(1) DEFAULT 'N',
  moeda            INT,
  moedaorig        VARCHAR(50),
  StatusCH         VARCHAR(3),
  tipo             CHAR(1),
  CodRecOrig       BIGINT,
  NumPedOrig       BIGINT,
  NossoNumero      VARCHAR(50),
  numcheque        VARCHAR(15),
  numbanco         VARCHAR(5),
  numerodocumento  VARCHAR(50),
  autorizacao      VARCHAR(50),
  cpf              VARCHAR(20),
  historico        VARCHAR(100),
  codconta         INT,
  codcontan4       VARCHAR(30),
  codbanco         INT,
  codcaixa         INT,
  codfilial        INT,
  codusur          INT,
  nomeusur         VARCHAR(50),
  codusurbaixa     INT,
  usuario          VARCHAR(50),
  codusuario       INT,
  codfunc          INT,
  codvendedor      INT,
  vlcomissao       DOUBLE,
  perccomiss       DOUBLE,
  CodCobrador      INT,
  lote             INT,
  CodLote          INT,
  codsangria       INT DEFAULT 0,
  recibo           BIGINT,
  dtfatura         DATE,
  FormaPag         CHAR(1),
  comanda          INT,
  PRIMARY KEY (codrec),
  KEY ix_numped (numped),
  KEY ix_codcli (codcli),
  KEY ix_dtquitacao (dtquitacao),
  -- The open till's rows; a withdrawal's cheques are read by tender from it.
  KEY ix_cxencerrado_moeda (cxencerrado, moeda),
  KEY ix_codfilial_cxencerrado (codfilial, cxencerrado),
  KEY ix_dtvencimento (dtvencimento),
  -- The sales charts add up a period by billing day from this one alone (tender, account and
  -- value are in it); the billing day's other readers use its first column.
  KEY ix_dtfaturamento_moedaorig_codconta_vlliq (dtfaturamento, moedaorig, codconta, vlliq),
  KEY ix_moeda (moeda),
  KEY ix_moedaorig (moedaorig),
  KEY ix_codrecorig (CodRecOrig),
  KEY ix_numpedorig (NumPedOrig),
  KEY ix_codsangria (codsangria),
  KEY ix_codlote (CodLote),
  KEY ix_recibo (recibo),
  KEY ix_codusur (codusur),
  KEY ix_codusurbaixa (codusurbaixa),
  KEY ix_nossonumero (NossoNumero),
  KEY ix_acertado_codfilial (acertado, codfilial),
  KEY ix_moeda_dtquitacao (moeda, dtquitacao, codfilial, numped),
  KEY ix_codcli_dtquitacao (codcli, dtquitacao),
  KEY ix_avulso_dtquitacao (avulso, dtquitacao),
  KEY ix_moedaorig_dtquitacao (moedaorig, dtquitacao),
  KEY ix_codcaixa (codcaixa),
  KEY ix_codbanco (codbanco),
  -- The open titles' lists read the open range of this one alone, by due date (every column
  -- they show is in it).
  KEY ix_dtquitacao_lista (dtquitacao, dtvencimento, codrec, moeda, codcli, vlliq, parcela, avulso, cxencerrado,
                           dtfaturamento, numped, codbanco, CodVendedor, NossoNumero, historico)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Receipts of the shop; filled by other programs.
CREATE TABLE recibo (
  codrecibo BIGINT NOT NULL AUTO_INCREMENT,
  nfservico VARCHAR(20),
  PRIMARY KEY (codrecibo),
  KEY index_codrecibo (codrecibo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Work lines of an installment plan (tipo 1) or a tender exchange (tipo 2).
CREATE TABLE cadformapag (
  codforma         INT NOT NULL AUTO_INCREMENT,
  numped           BIGINT,
  parcela          INT,
  dtvencimento     DATE,
  forma            VARCHAR(50),
  valor            DOUBLE,
  tipo             INT,
  codmoeda         INT,
  txadministrativa DOUBLE,
  documento        VARCHAR(50),
  autorizacao      VARCHAR(50),
  NumCheque        VARCHAR(30),
  NumBanco         VARCHAR(20),
  NossoNumero      VARCHAR(50),
  codfilial        INT,
  codbanco         INT,
  vlbruto          DOUBLE DEFAULT 0,
  vldesconto       DOUBLE DEFAULT 0,
  percdesconto     DOUBLE DEFAULT 0,
  PRIMARY KEY (codforma),
  KEY ix_numped_tipo (numped, tipo),
  KEY ix_numped_codmoeda_autorizacao_tipo_codfilial (numped, codmoeda, autorizacao, tipo, codfilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Customer credits (valor > 0) and their uses (valor < 0).
CREATE TABLE credcli (
  CodCred                INT NOT NULL AUTO_INCREMENT,
  NumPedOrig             BIGINT,
  NumPedDest             BIGINT,
  codcli                 BIGINT,
  valor                  DOUBLE,
  saldo                  DOUBLE,
  codusuario             INT,
  usuario                VARCHAR(50),
  dtlancamento           DATE,
  hrlancamento           TIME,
  Historico              VARCHAR(255),
  CodTroca               INT,
  DtBaixaCredito         DATE,
  UsuarioBaixaCredito    VARCHAR(50),
  CodUsuarioBaixaCredito INT,
  cxencerrado            VARCHAR(10) DEFAULT 'N',  -- "N" until a till closing takes the row
  SemCliente             CHAR(1),
  PRIMARY KEY (CodCred),
  KEY ix_codcli (codcli),
  KEY ix_cxencerrado (cxencerrado),
  KEY ix_numpeddest (NumPedDest),
  KEY ix_numpedorig (NumPedOrig)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Till withdrawals; DtEncerramentoCaixa NULL = open till.
CREATE TABLE cadsangria (
  CodSangria          INT NOT NULL AUTO_INCREMENT,
  DtSangria           DATE,
  HrSangria           TIME,
  CodUsuario          INT,
  Usuario             VARCHAR(50),
  CodCaixa            INT,
  codfilial           INT,
  cheque              CHAR(1) DEFAULT 'N',
  Valor               DOUBLE,
  Historico           VARCHAR(70),
  CodFuncDest         INT,
  CodFuncCaixa        INT,
  DtEncerramentoCaixa DATE,
  CodConta            INT,  -- read by the till closing, written by no window
  CodTurno            INT,  -- read by the till closing, written by no window
  PRIMARY KEY (CodSangria),
  KEY ix_codfilial_dtencerramentocaixa (codfilial, DtEncerramentoCaixa),
  KEY ix_codfunccaixa (CodFuncCaixa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Till supplies; DtEncerramentoCaixa NULL = open till.
CREATE TABLE cadabastecimento (
  CodAbastecimento    INT NOT NULL AUTO_INCREMENT,
  DtAbastecimento     DATE,
  HrAbastecimento     TIME,
  CodUsuario          INT,
  Usuario             VARCHAR(50),
  CodCaixa            INT,
  codfilial           INT,
  Valor               DOUBLE,
  Historico           VARCHAR(70),
  CodFuncOrigem       INT,
  CodFuncCaixa        INT,
  DtEncerramentoCaixa DATE,
  CodConta            INT,
  PRIMARY KEY (CodAbastecimento),
  KEY ix_codfilial_dtencerramentocaixa (codfilial, DtEncerramentoCaixa),
  KEY ix_codfunccaixa (CodFuncCaixa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Till movements (withdrawals, supplies, receipts).
CREATE TABLE cadmovimento (
  CodMov           BIGINT NOT NULL AUTO_INCREMENT,
  NumDoc           BIGINT,
  numped           BIGINT,
  CodSangria       INT,
  CodAbastecimento INT,
  Historico        VARCHAR(100),
  CodFilial        INT,
  VlBruto          DOUBLE,
  VlDesconto       DOUBLE,
  VlLiquido        DOUBLE,
  CodVendedor      INT,
  CodRec           BIGINT,
  CodMoeda         INT,
  CodCli           BIGINT,
  Codfornec        BIGINT,
  Codfunc          INT,
  DtOperacao       DATE,
  HrOperacao       TIME,
  CodUsur          INT,
  Usuario          VARCHAR(50),
  EntSai           CHAR(1),
  Tipo             CHAR(1),
  PRIMARY KEY (CodMov),
  KEY ix_dtoperacao_codfilial (DtOperacao, CodFilial),
  KEY ix_codsangria (CodSangria),
  KEY ix_codabastecimento (CodAbastecimento),
  KEY ix_numped_codcli (numped, CodCli),
  KEY ix_codrec (CodRec)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Cashier extract written by the till closing and never changed; read by the reprint of earlier
-- tills.
CREATE TABLE extratocaixa (
  id               BIGINT NOT NULL AUTO_INCREMENT,
  DtLancamento     DATE,
  HrLancamento     TIME,
  dtmov            DATE,
  tipo             CHAR(1),
  Valor            DOUBLE,
  Historico        TEXT,
  CodFilial        INT,
  codusuario       INT,
  usuario          VARCHAR(50),
  codbanco         INT,
  codconta         INT,
  codsangria       INT,
  hrsangria        TIME,
  CodAbastecimento INT,
  hrabastecimento  TIME,
  coddebito        BIGINT,
  Codmoeda         INT,
  Codfornec        BIGINT,
  CodFunc          INT,
  dtvencimento     DATE,
  codcred          INT,
  hrcredito        TIME,
  codcli           BIGINT,
  CodRec           BIGINT,
  numped           BIGINT,
  parcela          VARCHAR(50),
  PRIMARY KEY (id),
  KEY ix_dtlancamento (DtLancamento),
  KEY ix_codfilial_dtlancamento (CodFilial, DtLancamento),
  KEY ix_codcred (codcred)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Audit trail of receivables; appended only.
CREATE TABLE portador (
  id         BIGINT NOT NULL AUTO_INCREMENT,
  DtPorte    DATE,
  HrPorte    TIME,
  CodFunc    INT,
  Historico  TEXT,
  CodUsuario INT,
  Usuario    VARCHAR(50),
  CodRec     BIGINT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Log of the till-closing mails.
CREATE TABLE cademail (
  mensagem     MEDIUMTEXT,
  DataHora     DATETIME,
  assunto      VARCHAR(100),
  destinatario VARCHAR(255),
  Usuario      VARCHAR(150),
  idlinha            BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  PRIMARY KEY (idlinha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Loyalty points used in installment plans.
CREATE TABLE aprcred (
  id      BIGINT NOT NULL AUTO_INCREMENT,
  Data    DATE,
  Hora    TIME,
  Usuario VARCHAR(50),
  CodUsur INT,
  CodCli  BIGINT,
  Pontos  DOUBLE,
  PRIMARY KEY (id),
  KEY ix_codcli_data (CodCli, Data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Loyalty points earned; filled by another program.
CREATE TABLE potuacao (
  codcli BIGINT,
  valor  DOUBLE,
  idlinha            BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  KEY ix_codcli (codcli),
  PRIMARY KEY (idlinha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Loyalty points redeemed at the cashier.
CREATE TABLE potuacaoextr (
  numped   BIGINT,
  vlpontos DOUBLE,
  dtaprov  DATE,
  hraprov  TIME,
  codusur  INT,
  usuario  VARCHAR(50),
  codcli   BIGINT,
  idlinha            BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  KEY ix_codcli (codcli),
  KEY ix_numped (numped),
  PRIMARY KEY (idlinha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Log of installment releases.
CREATE TABLE log_sistema (
  id     BIGINT NOT NULL AUTO_INCREMENT,
  numped BIGINT,
  log    TEXT,
  data   DATE,
  hora   TIME,
  PRIMARY KEY (id),
  KEY ix_numped (numped)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ================================================================================================
-- Payables and finance
-- ================================================================================================

-- Payables; vlpago NULL = open.
CREATE TABLE contaspagar (
  coddebito           BIGINT NOT NULL AUTO_INCREMENT,
  codfornec           BIGINT,
  codfunc             INT,
  codcli              BIGINT,
  dtlancamento        DATE,
  dtvencimento        DATE,
  dtpagamento         DATE,
  valor               DOUBLE,
  vldesconto          DOUBLE,
  vljuros             DOUBLE,
  vlpago              DOUBLE,
  historico           VARCHAR(500),
  codconta            INT,
  quitado             CHAR(1),
  moeda               VARCHAR(15),
  codusur             INT,
  nomeusur            VARCHAR(50),
  CodUsuario          INT,
  Usuario             VARCHAR(50),
  codusurbaixa        INT,
  codbanco            INT,
  codcaixa            INT,
  cxencerrado         DATE,
  codfilial           INT,
  liberado            CHAR(1),
  tipo                CHAR(1),
  numnota             VARCHAR(20),
  dtemissaonf         DATE,
  Duplicata           VARCHAR(30),
  DocRecebido         CHAR(1),
  Barras              VARCHAR(60),
  foto                VARCHAR(255),
  dtencerramentocaixa DATE,
  PRIMARY KEY (coddebito),
  KEY ix_dtvencimento (dtvencimento),
  KEY ix_dtpagamento_codconta_vlpago (dtpagamento, codconta, vlpago),
  KEY ix_codfornec_dtpagamento (codfornec, dtpagamento),
  KEY ix_codfunc_dtpagamento (codfunc, dtpagamento),
  KEY ix_codconta (codconta),
  KEY ix_codfilial_cxencerrado (codfilial, cxencerrado),
  KEY ix_cxencerrado_dtpagamento (cxencerrado, dtpagamento),
  KEY ix_codfilial_dtencerramentocaixa (codfilial, dtencerramentocaixa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Employee vouchers.
CREATE TABLE vale (
  codvale       BIGINT NOT NULL AUTO_INCREMENT,
  codfunc       INT,
  dtvale        DATE,
  dtvenc        DATE,
  valor         DOUBLE,
  quitado       CHAR(1),
  codconta      INT,
  codusur       INT,
  nomeusur      VARCHAR(50),
  historico     VARCHAR(1000),
  dtpagamento   DATE,
  codusurbaixa  INT,
  nomeusurbaixa VARCHAR(50),
  PRIMARY KEY (codvale),
  KEY ix_codfunc (codfunc),
  KEY ix_quitado (quitado),
  KEY ix_dtpagamento (dtpagamento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The shop's own cheques; rows come from another program, this one fills a cheque when it is used.
CREATE TABLE cadchequeproprio (
  CodCheque           INT NOT NULL,
  CodBanco            INT,
  NumCheque           INT,
  DtEmissaoTalao      DATE,
  Valor               DOUBLE,
  CodUsuario          INT,
  Usuario             VARCHAR(50),
  CodUsuarioPagamento INT,
  UsuarioPagamento    VARCHAR(50),
  DtPagamento         DATE,
  DtEmissaoCheque     DATE,
  Historico           VARCHAR(200),
  Favorecido          VARCHAR(80),
  PRIMARY KEY (CodCheque),
  KEY ix_dtpagamento_codbanco_numcheque (DtPagamento, CodBanco, NumCheque)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Cash-flow movements; filled by other programs.
CREATE TABLE fluxocaixa (
  id          BIGINT NOT NULL AUTO_INCREMENT,
  dtmovimento DATE,
  lancamento  BIGINT,
  moeda       VARCHAR(50),
  historico   VARCHAR(500),
  valor       DOUBLE,
  tipo        CHAR(1),
  PRIMARY KEY (id),
  KEY ix_dtmovimento (dtmovimento),
  KEY ix_moeda_dtmovimento (moeda, dtmovimento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Turns of the units that must not run side by side (two stations saving one login, or making
-- one product's branch rows): each writes its name's row first. On one server the second waits
-- for the row; on a cluster both cannot commit, and the second runs again after the first.
CREATE TABLE travas (
  nome   VARCHAR(100) NOT NULL,
  versao BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The mark each unit that writes leaves with its work, last before its COMMIT (a random key):
-- after a COMMIT that got no answer, the program looks it up to tell whether the unit was saved.
-- The program deletes marks older than a day.
CREATE TABLE gravacoes (
  marca  BINARY(16) NOT NULL,
  quando DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (marca),
  KEY ix_quando (quando)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
