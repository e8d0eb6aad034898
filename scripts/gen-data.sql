-- Steps of scripts/gen-data. Each "-- passo:" line starts a step: its name, then the tables it
-- fills. The script replaces the {NAME} tokens with the volumes of the scale and runs every step
-- in a session of its own (with unique_checks and foreign_key_checks off), several at a time where
-- they do not depend on each other.
--
-- Every value comes from the row's sequence number through CRC32, so the same scale gives the
-- same shop. The shop's today is 2026-11-30; orders span the 1826 days from 2021-12-01.
-- Money is worked in integer cents and stored divided by 100.
-- Work tables (ger_*) and the gd_* functions are dropped by the last step.

-- passo: funcoes
DELIMITER //
-- A valid CPF (with dots and dash) from a 9-digit base.
CREATE FUNCTION gd_cpf(base BIGINT) RETURNS VARCHAR(14) DETERMINISTIC
BEGIN
  DECLARE d VARCHAR(11) DEFAULT LPAD(base MOD 1000000000, 9, '0');
  DECLARE i INT;
  DECLARE s INT;
  DECLARE r INT;
  DECLARE n INT DEFAULT 9;
  WHILE n <= 10 DO
    SET i = 1, s = 0;
    WHILE i <= n DO
      SET s = s + SUBSTRING(d, i, 1) * (n + 2 - i);
      SET i = i + 1;
    END WHILE;
    SET r = s MOD 11, d = CONCAT(d, IF(r < 2, 0, 11 - r)), n = n + 1;
  END WHILE;
  RETURN CONCAT(SUBSTRING(d, 1, 3), '.', SUBSTRING(d, 4, 3), '.', SUBSTRING(d, 7, 3), '-', SUBSTRING(d, 10, 2));
END//
-- A valid CNPJ (with punctuation) from an 8-digit root and a branch number.
CREATE FUNCTION gd_cnpj(raiz BIGINT, filial INT) RETURNS VARCHAR(18) DETERMINISTIC
BEGIN
  DECLARE d VARCHAR(14) DEFAULT CONCAT(LPAD(raiz MOD 100000000, 8, '0'), LPAD(filial, 4, '0'));
  DECLARE pesos CHAR(13) DEFAULT '6543298765432';
  DECLARE i INT;
  DECLARE s INT;
  DECLARE r INT;
  DECLARE n INT DEFAULT 12;
  WHILE n <= 13 DO
    SET i = 1, s = 0;
    WHILE i <= n DO
      SET s = s + SUBSTRING(d, i, 1) * SUBSTRING(pesos, i + 13 - n, 1);
      SET i = i + 1;
    END WHILE;
    SET r = s MOD 11, d = CONCAT(d, IF(r < 2, 0, 11 - r)), n = n + 1;
  END WHILE;
  RETURN CONCAT(SUBSTRING(d, 1, 2), '.', SUBSTRING(d, 3, 3), '.', SUBSTRING(d, 6, 3), '/', SUBSTRING(d, 9, 4), '-',
                SUBSTRING(d, 13, 2));
END//
-- An EAN-13 bar code of the shop's own prefix.
CREATE FUNCTION gd_ean(n BIGINT) RETURNS VARCHAR(13) DETERMINISTIC
BEGIN
  DECLARE d VARCHAR(13) DEFAULT CONCAT('789', LPAD(n MOD 1000000000, 9, '0'));
  DECLARE i INT DEFAULT 1;
  DECLARE s INT DEFAULT 0;
  WHILE i <= 12 DO
    SET s = s + SUBSTRING(d, i, 1) * IF(i MOD 2 = 0, 3, 1);
    SET i = i + 1;
  END WHILE;
  RETURN CONCAT(d, (10 - s MOD 10) MOD 10);
END//
-- A person's name.
CREATE FUNCTION gd_nome(h BIGINT) RETURNS VARCHAR(80) DETERMINISTIC
RETURN CONCAT_WS(' ',
  ELT(1 + h MOD 60, 'JOSE', 'JOAO', 'ANTONIO', 'FRANCISCO', 'CARLOS', 'PAULO', 'PEDRO', 'LUCAS', 'LUIZ', 'MARCOS',
      'LUIS', 'GABRIEL', 'RAFAEL', 'DANIEL', 'MARCELO', 'BRUNO', 'EDUARDO', 'FELIPE', 'RAIMUNDO', 'RODRIGO',
      'MANOEL', 'MATEUS', 'ANDRE', 'FERNANDO', 'FABIO', 'LEONARDO', 'GUSTAVO', 'GUILHERME', 'LEANDRO', 'TIAGO',
      'MARIA', 'ANA', 'FRANCISCA', 'ANTONIA', 'ADRIANA', 'JULIANA', 'MARCIA', 'FERNANDA', 'PATRICIA', 'ALINE',
      'SANDRA', 'CAMILA', 'AMANDA', 'BRUNA', 'JESSICA', 'LETICIA', 'JULIA', 'LUCIANA', 'VANESSA', 'MARIANA',
      'GABRIELA', 'VERA', 'VITORIA', 'LARISSA', 'CLAUDIA', 'BEATRIZ', 'LUANA', 'RITA', 'SONIA', 'RENATA'),
  ELT(1 + (h DIV 60) MOD 40, 'SILVA', 'SANTOS', 'OLIVEIRA', 'SOUZA', 'RODRIGUES', 'FERREIRA', 'ALVES', 'PEREIRA',
      'LIMA', 'GOMES', 'COSTA', 'RIBEIRO', 'MARTINS', 'CARVALHO', 'ALMEIDA', 'LOPES', 'SOARES', 'FERNANDES',
      'VIEIRA', 'BARBOSA', 'ROCHA', 'DIAS', 'NASCIMENTO', 'ANDRADE', 'MOREIRA', 'NUNES', 'MARQUES', 'MACHADO',
      'MENDES', 'FREITAS', 'CARDOSO', 'RAMOS', 'GONCALVES', 'SANTANA', 'TEIXEIRA', 'ARAUJO', 'CAVALCANTE',
      'MONTEIRO', 'MOURA', 'BEZERRA'),
  ELT(1 + (h DIV 2400) MOD 40, 'SILVA', 'SANTOS', 'OLIVEIRA', 'SOUZA', 'RODRIGUES', 'FERREIRA', 'ALVES',
      'PEREIRA', 'LIMA', 'GOMES', 'COSTA', 'RIBEIRO', 'MARTINS', 'CARVALHO', 'ALMEIDA', 'LOPES', 'SOARES',
      'FERNANDES', 'VIEIRA', 'BARBOSA', 'ROCHA', 'DIAS', 'NASCIMENTO', 'ANDRADE', 'MOREIRA', 'NUNES', 'MARQUES',
      'MACHADO', 'MENDES', 'FREITAS', 'CARDOSO', 'RAMOS', 'GONCALVES', 'SANTANA', 'TEIXEIRA', 'ARAUJO',
      'CAVALCANTE', 'MONTEIRO', 'MOURA', 'BEZERRA'))//
-- A street address.
CREATE FUNCTION gd_rua(h BIGINT) RETURNS VARCHAR(50) DETERMINISTIC
RETURN CONCAT(ELT(1 + h MOD 4, 'RUA ', 'AV. ', 'RUA ', 'TRAVESSA '),
  ELT(1 + (h DIV 4) MOD 30, 'SETE DE SETEMBRO', 'QUINZE DE NOVEMBRO', 'DOM PEDRO II', 'TIRADENTES',
      'SANTOS DUMONT', 'BARAO DO RIO BRANCO', 'DUQUE DE CAXIAS', 'JOSE BONIFACIO', 'RUI BARBOSA',
      'MARECHAL DEODORO', 'FLORIANO PEIXOTO', 'GETULIO VARGAS', 'JUSCELINO KUBITSCHEK', 'CASTRO ALVES',
      'VISCONDE DE MAUA', 'DAS FLORES', 'DOS IPES', 'DAS ACACIAS', 'SAO JOSE', 'SAO PEDRO', 'SANTA LUZIA',
      'PADRE CICERO', 'BEZERRA DE MENEZES', 'PRINCESA ISABEL', 'BENJAMIN CONSTANT', 'CORONEL ANTONIO',
      'DOM LUIS', 'DA INDEPENDENCIA', 'DA REPUBLICA', 'DO COMERCIO'))//
-- A neighbourhood.
CREATE FUNCTION gd_bairro(h BIGINT) RETURNS VARCHAR(30) DETERMINISTIC
RETURN ELT(1 + h MOD 20, 'CENTRO', 'ALDEOTA', 'MEIRELES', 'FATIMA', 'BENFICA', 'MONTESE', 'PARANGABA',
  'MESSEJANA', 'JOQUEI CLUBE', 'VILA UNIAO', 'PAPICU', 'COCO', 'CAMBEBA', 'PARQUELANDIA', 'BOM JARDIM',
  'JARDIM AMERICA', 'SAO GERARDO', 'MONTE CASTELO', 'DIONISIO TORRES', 'PRAIA DE IRACEMA')//
DELIMITER ;

-- passo: cadastros cadempresa cadparametos paramgerais cadparametros cadperfil cadusuario cadfunc cadbanco bancos cadmoeda cadformapagamento caddepartamento cadgrupoconta cadcontagerencial cadcidade cadmarcas cadaparelho cadcfop cadsecao cadfornec cadmetavenda
INSERT INTO cadcidade (codcidade, cidade, uf)
SELECT seq, SUBSTRING_INDEX(c, '|', 1), SUBSTRING_INDEX(c, '|', -1)
FROM (SELECT seq, ELT(seq, 'FORTALEZA|CE', 'CAUCAIA|CE', 'MARACANAU|CE', 'EUSEBIO|CE', 'AQUIRAZ|CE',
        'MARANGUAPE|CE', 'PACATUBA|CE', 'HORIZONTE|CE', 'PACAJUS|CE', 'ITAITINGA|CE', 'SOBRAL|CE',
        'JUAZEIRO DO NORTE|CE', 'CRATO|CE', 'IGUATU|CE', 'QUIXADA|CE', 'CANINDE|CE', 'CRATEUS|CE',
        'RUSSAS|CE', 'ARACATI|CE', 'LIMOEIRO DO NORTE|CE', 'NATAL|RN', 'MOSSORO|RN', 'TERESINA|PI',
        'PARNAIBA|PI', 'JOAO PESSOA|PB', 'CAMPINA GRANDE|PB', 'RECIFE|PE', 'PETROLINA|PE', 'SAO LUIS|MA',
        'IMPERATRIZ|MA', 'SALVADOR|BA', 'FEIRA DE SANTANA|BA', 'MACEIO|AL', 'ARACAJU|SE', 'BELEM|PA',
        'MANAUS|AM', 'BRASILIA|DF', 'SAO PAULO|SP', 'RIO DE JANEIRO|RJ', 'BELO HORIZONTE|MG') c
      FROM seq_1_to_40) x;

INSERT INTO cadempresa (codempresa, cnpj, ie, dtconstituicao, razaosocial, fantasia, endereco, numero, bairro,
  cidade, uf, cep, telefone, telefone2, email, mensagem, apelido, socio1, cpfsocio1, contador, crccont)
SELECT seq, gd_cnpj(23874561, seq), CONCAT('06.', LPAD(seq * 1234567 MOD 1000000, 6, '0'), '-', seq),
  '2009-03-02' + INTERVAL (seq - 1) * 400 DAY, 'AUTO CENTER SAO JORGE LTDA',
  IF(seq = 1, 'AUTO CENTER SAO JORGE', CONCAT('AUTO CENTER SAO JORGE - FILIAL ', seq)),
  gd_rua(crc32(seq * 16 + 1)), 100 + seq * 37, gd_bairro(seq * 3), ELT(seq, 'FORTALEZA', 'FORTALEZA', 'CAUCAIA',
  'MARACANAU', 'EUSEBIO'), 'CE', CONCAT('60', LPAD(seq * 7919 MOD 1000, 3, '0'), '-000'),
  CONCAT('(85) 3', LPAD(seq * 2654435 MOD 1000, 3, '0'), '-', LPAD(seq * 7717 MOD 10000, 4, '0')),
  CONCAT('(85) 9', LPAD(seq * 97531 MOD 10000, 4, '0'), '-', LPAD(seq * 8642 MOD 10000, 4, '0')),
  CONCAT('loja', seq, '@autocentersaojorge.com.br'), 'OBRIGADO PELA PREFERENCIA',
  IF(seq = 1, 'MATRIZ', CONCAT('FILIAL ', seq)), 'JORGE BEZERRA LIMA', gd_cpf(412356789), 'ESCRITORIO CONTABIL',
  'CE-012345/O-1'
FROM seq_1_to_5;

-- Management accounts: receipts first, then expenses.
INSERT INTO cadgrupoconta (codgrupoconta, descricao) VALUES
  (1, 'RECEITAS'), (2, 'DESPESAS OPERACIONAIS'), (3, 'DESPESAS COM PESSOAL'), (4, 'DESPESAS FINANCEIRAS'),
  (5, 'COMPRAS'), (6, 'IMPOSTOS');
INSERT INTO cadcontagerencial (codconta, codgrupoconta, descricao, despesa, codcontan4) VALUES
  (1, 1, 'VENDA DE MERCADORIAS', 'N', '3.1.1.01'), (2, 1, 'PRESTACAO DE SERVICOS', 'N', '3.1.1.02'),
  (3, 1, 'JUROS RECEBIDOS', 'N', '3.1.2.01'), (4, 1, 'VERBA DE FORNECEDORES', 'N', '3.1.2.02'),
  (5, 3, 'COMISSOES', 'S', '4.1.2.01'), (6, 3, 'VALES DE FUNCIONARIOS', 'S', '4.1.2.02'),
  (7, 4, 'TAXA ADMINISTRATIVA DE CARTAO', 'S', '4.1.3.01'), (8, 4, 'JUROS PAGOS', 'S', '4.1.3.02'),
  (9, 4, 'DESCONTOS CONCEDIDOS', 'S', '4.1.3.03'), (10, 5, 'ADIANTAMENTO A FORNECEDORES', 'S', '1.1.4.01'),
  (11, 4, 'INADIMPLENCIA', 'S', '4.1.3.04'), (12, 5, 'COMPRA DE MERCADORIAS', 'S', '4.1.1.01'),
  (13, 2, 'TROCA DE MERCADORIAS', 'S', '4.1.4.01'), (14, 2, 'ESTORNO DE CREDITO', 'S', '4.1.4.02'),
  (15, 2, 'ALUGUEL', 'S', '4.1.4.03'), (16, 2, 'ENERGIA ELETRICA', 'S', '4.1.4.04'),
  (17, 2, 'AGUA E ESGOTO', 'S', '4.1.4.05'), (18, 2, 'TELEFONE E INTERNET', 'S', '4.1.4.06'),
  (19, 3, 'SALARIOS', 'S', '4.1.2.03'), (20, 3, 'ENCARGOS SOCIAIS', 'S', '4.1.2.04'),
  (21, 6, 'SIMPLES NACIONAL', 'S', '4.1.5.01'), (22, 2, 'MANUTENCAO DE EQUIPAMENTOS', 'S', '4.1.4.07'),
  (23, 2, 'MATERIAL DE LIMPEZA', 'S', '4.1.4.08'), (24, 2, 'MATERIAL DE ESCRITORIO', 'S', '4.1.4.09'),
  (25, 5, 'FRETES', 'S', '4.1.1.02'), (26, 2, 'HONORARIOS CONTABEIS', 'S', '4.1.4.10'),
  (27, 2, 'SISTEMAS E SOFTWARE', 'S', '4.1.4.11'), (28, 2, 'COMBUSTIVEL', 'S', '4.1.4.12'),
  (29, 2, 'PROPAGANDA E MARKETING', 'S', '4.1.4.13'), (30, 4, 'TARIFAS BANCARIAS', 'S', '4.1.3.05'),
  (31, 1, 'RECEBIMENTOS AVULSOS', 'N', '3.1.2.03');

-- Cash accounts 1..5 are the branches' tills; then the banks and the treasury.
INSERT INTO cadbanco (codbanco, banco, agencia, contacorrente, numbanco) VALUES
  (1, 'CAIXA', NULL, NULL, NULL), (2, 'CAIXA FILIAL 2', NULL, NULL, NULL), (3, 'CAIXA FILIAL 3', NULL, NULL, NULL),
  (4, 'CAIXA FILIAL 4', NULL, NULL, NULL), (5, 'CAIXA FILIAL 5', NULL, NULL, NULL),
  (6, 'BANCO DO BRASIL', '1234-5', '45678-9', '001'), (7, 'ITAU', '0456', '12345-6', '341'),
  (8, 'BRADESCO', '2233-1', '0098765-4', '237'), (9, 'CAIXA ECONOMICA FEDERAL', '0033', '00012345-0', '104'),
  (10, 'SANTANDER', '3344', '13000456-7', '033'), (11, 'TESOURARIA', NULL, NULL, NULL);
INSERT INTO bancos (codbanco, banco) VALUES
  (1, 'BANCO DO BRASIL'), (33, 'SANTANDER'), (77, 'BANCO INTER'), (104, 'CAIXA ECONOMICA FEDERAL'),
  (237, 'BRADESCO'), (260, 'NU PAGAMENTOS'), (341, 'ITAU UNIBANCO'), (422, 'SAFRA'), (748, 'SICREDI'),
  (756, 'SICOOB');

-- Every kind of tender; 16 is the current account of fleet customers.
INSERT INTO cadmoeda (codmoeda, moeda, txadministrativa, prazo, parcela, tipo, saldoinicial, saldoatual, codbanco,
  codfornec, percdesconto) VALUES
  (1, 'DINHEIRO', 0, 0, 'N', 'D', 0, 0, 1, NULL, 0),
  (2, 'CHEQUE', 0, 0, 'S', 'CH', 0, 0, 6, NULL, 0),
  (3, 'CARTAO DE CREDITO VISA', 3.19, 30, 'S', 'CC', 0, 0, 6, NULL, 0),
  (4, 'CARTAO DE CREDITO MASTERCARD', 3.29, 30, 'S', 'CC', 0, 0, 6, NULL, 0),
  (5, 'CARTAO DE CREDITO ELO', 3.49, 30, 'S', 'CC', 0, 0, 8, NULL, 0),
  (6, 'CARTAO DE DEBITO', 1.39, 1, 'N', 'CD', 0, 0, 6, NULL, 0),
  (7, 'NOTA PROMISSORIA', 0, 30, 'S', 'PR', 0, 0, 1, NULL, 0),
  (8, 'BOLETO BANCARIO', 0, 30, 'S', 'DS', 0, 0, 7, NULL, 0),
  (9, 'VERBA DE FORNECEDOR', 0, 0, 'N', 'VB', 0, 0, 6, 1, 0),
  (10, 'CARNE', 0, 30, 'S', 'CN', 0, 0, 1, NULL, 0),
  (11, 'BORDERO', 0, 30, 'S', 'BD', 0, 0, 8, NULL, 0),
  (12, 'DEPOSITO BANCARIO', 0, 0, 'N', 'DB', 0, 0, 6, NULL, 0),
  (13, 'PONTOS FIDELIDADE', 0, 0, 'N', 'PO', 0, 0, 1, NULL, 0),
  (14, 'CHEQUE PROPRIO', 0, 0, 'N', 'CP', 0, 0, 6, NULL, 0),
  (15, 'PIX', 0, 0, 'N', 'PX', 0, 0, 6, NULL, 0),
  (16, 'CONTA CORRENTE', 0, 30, 'N', 'PR', 0, 0, 1, NULL, 0);

INSERT INTO cadformapagamento (CodForma, Descricao) VALUES
  (1, 'A VISTA'), (2, 'CARTAO PARCELADO'), (3, 'CHEQUE PRE-DATADO'), (4, 'CREDIARIO CARNE'),
  (5, 'NOTA PROMISSORIA'), (6, 'BOLETO BANCARIO'), (7, 'CONTA CORRENTE');

INSERT INTO cadparametos (CodParametos, CodFilial, codempresa, contavendamerc, contacomissao, contavale,
  contaadmcartao, contajurospagos, contajurosrecebidos, contadescontosconcedidos, contaadiantfornec,
  containadimplencia, contcompramercadoria, contaverbafornec, codcontatroca, ContaEstornoCredito,
  bancorecebimentocartao, bancorecebeverbafornec, BancoRecebimentoDuplicata, CodCaixaTesouraria, moedadinheiro,
  moedaverba, MoedaContaCorrente, CodCliConsumidor, VlVendaComsimidor, PercJuros, VlMora, vlmulta,
  limiteMaxParaTroca, UsaLimCredCaixa, UsaControlCheques, VendeCliAtraso, UsaLimCred, validadePontos,
  PontosPorReais, BaixaCartEncerramento, BaixaCHEncerramento, BaixaDepositoEncerramento, EnviaEmailCaixa,
  FaturaPedidoCxAberto, VerEstoque, CodDAV, permitevenderqqpreco, AltPrecoUnitVenda, UsaTabDesconto, MaxDescPed,
  qtdediasentregaservico, QtCopias, TipoPesqPedido, BloqueioPagamentos, SSLEmail, TLSEmail,
  CodContaRecebimentoAvulso, ContaCRM)
SELECT seq, seq, seq, 1, 5, 6, 7, 8, 3, 9, 10, 11, 12, 4, 13, 14, 6, 6, 7, 11, 1, 9, 16, 1, 0, 2, 0.33, 2, 0,
  'N', 'N', 'S', 'N', 365, 1, 'N', 'N', 'S', 'N', 'S', 'N', 0, 'S', 'S', 'N', 10, 2, 1, 'NOME', 'N', 'N', 'N', 31, 9
FROM seq_1_to_5;

INSERT INTO paramgerais (CodFilial, ImpCaixaTermica, ImpSeparacao, UsaChassi, LeberarParcelamento,
  MetaPorDataDeFaturamento, MaxDiasAtraso, modDtQuitacao, editDtVenda, ValeFechamento)
VALUES (1, 'N', 'N', 'N', 'N', 'N', 30, 'N', 'N', 'N');

INSERT INTO cadparametros (QtColunasImpressao, TamanhoFonte) VALUES (48, 7);

INSERT INTO caddepartamento (coddepto, departamento) VALUES
  (1, 'PECAS'), (2, 'SERVICOS'), (3, 'PNEUS'), (4, 'LUBRIFICANTES'), (5, 'ACESSORIOS'), (6, 'BATERIAS'),
  (7, 'FERRAMENTAS'), (8, 'LIMPEZA AUTOMOTIVA');

-- The brands of the vehicles that come to the shop.
INSERT INTO cadmarcas (codmarca, marca)
SELECT seq, ELT(seq, 'VOLKSWAGEN', 'FIAT', 'CHEVROLET', 'FORD', 'TOYOTA', 'HONDA', 'HYUNDAI', 'RENAULT',
  'NISSAN', 'JEEP', 'PEUGEOT', 'CITROEN', 'MITSUBISHI', 'KIA', 'CAOA CHERY', 'BYD', 'YAMAHA', 'MERCEDES-BENZ',
  'BMW', 'AUDI')
FROM seq_1_to_20;
INSERT INTO cadaparelho (codaparelho, aparelho, codfornec, diasdegarantia) VALUES
  (1, 'AUTOMOVEL', NULL, 90), (2, 'CAMINHONETE', NULL, 90), (3, 'UTILITARIO', NULL, 90), (4, 'MOTOCICLETA', NULL, 90),
  (5, 'CAMINHAO', NULL, 90), (6, 'VAN', NULL, 90);
INSERT INTO cadcfop (cfop, descricao, abreviatura, tipo) VALUES
  (5102, 'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS', 'VENDA', 'S'),
  (5405, 'VENDA DE MERCADORIA COM SUBSTITUICAO TRIBUTARIA', 'VENDA ST', 'S'),
  (5933, 'PRESTACAO DE SERVICO TRIBUTADO PELO ISSQN', 'SERVICO', 'S'),
  (1102, 'COMPRA PARA COMERCIALIZACAO', 'COMPRA', 'E'),
  (1403, 'COMPRA PARA COMERCIALIZACAO COM SUBSTITUICAO TRIBUTARIA', 'COMPRA ST', 'E'),
  (2102, 'COMPRA PARA COMERCIALIZACAO DE OUTRO ESTADO', 'COMPRA FORA', 'E');

-- Sections 1..20 hold services (labour), 21..200 parts: 60 kinds of part in three lines.
INSERT INTO cadsecao (codsecao, secao, coddepto, tpClasse, Pneu, EnviaTabela, DescPedido, OrdemTabela, PerComissao)
SELECT seq,
  IF(seq <= 20,
     ELT(seq, 'MAO DE OBRA MECANICA', 'ALINHAMENTO E BALANCEAMENTO', 'TROCA DE OLEO', 'REVISAO PROGRAMADA',
       'SERVICOS DE FREIO', 'SERVICOS DE SUSPENSAO', 'SERVICOS ELETRICOS', 'AR CONDICIONADO',
       'INJECAO ELETRONICA', 'SERVICOS DE ESCAPAMENTO', 'SERVICOS DE EMBREAGEM', 'ARREFECIMENTO',
       'SERVICOS DE DIRECAO', 'LAVAGEM E HIGIENIZACAO', 'FUNILARIA', 'PINTURA', 'DIAGNOSTICO COMPUTADORIZADO',
       'GEOMETRIA', 'MONTAGEM DE PNEUS', 'SERVICOS DE TERCEIROS'),
     CONCAT(ELT(1 + (seq - 21) MOD 60, 'PASTILHAS DE FREIO', 'DISCOS DE FREIO', 'LONAS DE FREIO', 'TAMBORES DE FREIO',
       'CILINDROS DE FREIO', 'FLUIDOS DE FREIO', 'AMORTECEDORES', 'MOLAS', 'BANDEJAS', 'PIVOS', 'BUCHAS',
       'BARRAS ESTABILIZADORAS', 'FILTROS DE OLEO', 'FILTROS DE AR', 'FILTROS DE COMBUSTIVEL', 'FILTROS DE CABINE',
       'OLEOS DE MOTOR', 'OLEOS DE CAMBIO', 'ADITIVOS', 'GRAXAS', 'VELAS DE IGNICAO', 'CABOS DE VELA',
       'BOBINAS', 'SENSORES', 'BICOS INJETORES', 'BOMBAS DE COMBUSTIVEL', 'CORREIAS DENTADAS', 'CORREIAS AUXILIARES',
       'TENSORES', 'BOMBAS DAGUA', 'RADIADORES', 'MANGUEIRAS', 'VALVULAS TERMOSTATICAS', 'KITS DE EMBREAGEM',
       'ROLAMENTOS', 'JUNTAS HOMOCINETICAS', 'TERMINAIS DE DIRECAO', 'CAIXAS DE DIRECAO', 'BATERIAS',
       'ALTERNADORES', 'MOTORES DE PARTIDA', 'LAMPADAS', 'FAROIS', 'LANTERNAS', 'PALHETAS', 'ESCAPAMENTOS',
       'CATALISADORES', 'SILENCIOSOS', 'COXINS', 'JUNTAS DE MOTOR', 'RETENTORES', 'PNEUS ARO 13', 'PNEUS ARO 14',
       'PNEUS ARO 15', 'PNEUS ARO 16', 'PNEUS ARO 17', 'CAMARAS DE AR', 'ACESSORIOS', 'TAPETES', 'PRODUTOS DE LIMPEZA'),
       ' - ', ELT(1 + (seq - 21) DIV 60, 'LINHA LEVE', 'LINHA PESADA', 'LINHA MOTO'))),
  IF(seq <= 20, 2, CASE WHEN (seq - 21) MOD 60 BETWEEN 51 AND 56 THEN 3 WHEN (seq - 21) MOD 60 BETWEEN 16 AND 19 THEN 4
                        WHEN (seq - 21) MOD 60 = 38 THEN 6 WHEN (seq - 21) MOD 60 >= 57 THEN 5 ELSE 1 END),
  IF(seq <= 20, 'N', CASE WHEN (seq - 21) MOD 60 BETWEEN 12 AND 15 THEN 'FT' WHEN (seq - 21) MOD 60 BETWEEN 16 AND 19 THEN 'OL'
                          WHEN (seq - 21) MOD 60 BETWEEN 51 AND 56 THEN 'PN' ELSE 'PC' END),
  IF(seq > 20 AND (seq - 21) MOD 60 BETWEEN 51 AND 56, 'S', 'N'), 'S', 'S', seq, IF(seq <= 20, 10, 2)
FROM seq_1_to_200;

INSERT INTO cadfornec (codfornec, fornecedor, fantasia, endereco, bairro, cidade, uf, cep, cgc, ie, tel1, contato,
  telcontato, fornecgarantia, diasentregapeca, prazoentrega, ativo, diasgarantia, titularconta1, banco, agencia,
  contacorrente, tipoconta1)
SELECT seq, CONCAT(nome, ' ', ELT(1 + h MOD 5, 'DISTRIBUIDORA DE AUTOPECAS', 'COMERCIO DE PECAS', 'IND. E COM.',
    'DISTRIBUIDORA DE LUBRIFICANTES', 'PNEUS E ACESSORIOS'), ' LTDA'),
  nome, gd_rua(h), gd_bairro(h DIV 7), ELT(1 + h MOD 6, 'FORTALEZA', 'SAO PAULO', 'RECIFE', 'CAMPINAS', 'CURITIBA', 'SALVADOR'),
  ELT(1 + h MOD 6, 'CE', 'SP', 'PE', 'SP', 'PR', 'BA'), CONCAT(LPAD(h MOD 100000, 5, '0'), '-', LPAD(h DIV 7 MOD 1000, 3, '0')),
  gd_cnpj(10000000 + h MOD 89999999, 1), LPAD(h MOD 1000000000, 9, '0'),
  CONCAT('(', ELT(1 + h MOD 6, '85', '11', '81', '19', '41', '71'), ') 3', LPAD(h DIV 11 MOD 1000, 3, '0'), '-', LPAD(h MOD 10000, 4, '0')),
  gd_nome(h DIV 13), CONCAT('(85) 9', LPAD(h DIV 17 MOD 10000, 4, '0'), '-', LPAD(h DIV 3 MOD 10000, 4, '0')),
  IF(seq MOD 10 = 0, 'S', 'N'), 1 + h MOD 15, 1 + h MOD 10, 'S', 90,
  CONCAT(nome, ' LTDA'), ELT(1 + h MOD 4, 'BANCO DO BRASIL', 'ITAU', 'BRADESCO', 'SANTANDER'),
  LPAD(h MOD 10000, 4, '0'), CONCAT(LPAD(h DIV 10000 MOD 100000, 5, '0'), '-', h MOD 10), 'CC'
FROM (SELECT seq, crc32(seq * 16 + 3) h,
        CONCAT(ELT(1 + crc32(seq * 16 + 4) MOD 25, 'NORTE', 'NORDESTE', 'SUL', 'UNIAO', 'CENTRAL', 'PAULISTA', 'CEARENSE',
          'NACIONAL', 'REAL', 'FORTE', 'ALIANCA', 'MASTER', 'PRIME', 'GLOBO', 'BRASIL', 'ATLANTICO', 'FAROL',
          'IRACEMA', 'JANGADA', 'SERTAO', 'PIONEIRA', 'EXPRESSO', 'CONTINENTAL', 'ESTRELA', 'PLANALTO'), ' ',
          ELT(1 + crc32(seq * 16 + 5) MOD 10, 'AUTOPECAS', 'PECAS', 'MOTORS', 'FREIOS', 'LUBRIFICANTES', 'PNEUS',
          'ELETRICA', 'SUSPENSOES', 'FILTROS', 'DISTRIBUIDORA'), ' ', seq) nome
      FROM seq_1_to_500) x;

-- Employees: 1..50 salespeople on commission, 51..130 mechanics, 131..135 the branches' cashiers,
-- then the rest of the staff.
INSERT INTO cadfunc (codfunc, nome, endereco, bairro, cidade, cep, cpf, identidade, ctps, pis, dtnascimento,
  dtadmissao, dtcadastro, dtdemissao, sexo, funcao, recebecomissao, tipovendedor, tel1, ativo, perccomiss, percomiss,
  ChefeEquipe, Apelido, ComissaoServico, Uf, Email, TipoFunc, Comissao, tpcomissao, MEC, abastecimento, sangria,
  Estoquista, supervisor)
SELECT seq, nome, gd_rua(h), gd_bairro(h DIV 5), 'FORTALEZA', CONCAT('60', LPAD(h MOD 1000, 3, '0'), '-', LPAD(h DIV 9 MOD 1000, 3, '0')),
  gd_cpf(100000000 + h MOD 800000000), LPAD(h DIV 3 MOD 100000000, 8, '0'), LPAD(h DIV 7 MOD 1000000, 7, '0'),
  LPAD(h DIV 11 MOD 100000000000, 11, '0'), '1965-01-01' + INTERVAL h MOD 13000 DAY,
  '2012-01-02' + INTERVAL h DIV 13 MOD 4000 DAY, '2012-01-02' + INTERVAL h DIV 13 MOD 4000 DAY,
  IF(seq > 50 AND seq MOD 17 = 0, '2026-11-30' - INTERVAL h MOD 1500 DAY, NULL),
  IF((h DIV 60) MOD 60 < 30, 'M', 'F'),
  CASE WHEN seq <= 50 THEN 'VENDEDOR' WHEN seq <= 130 THEN 'MECANICO' WHEN seq <= 135 THEN 'OPERADOR DE CAIXA'
       WHEN seq <= 140 THEN 'GERENTE' WHEN seq <= 160 THEN 'ESTOQUISTA' WHEN seq <= 180 THEN 'LAVADOR'
       ELSE 'AUXILIAR ADMINISTRATIVO' END,
  IF(seq <= 50, 'S', 'N'), IF(seq <= 50, 'I', NULL),
  CONCAT('(85) 9', LPAD(h DIV 17 MOD 10000, 4, '0'), '-', LPAD(h DIV 19 MOD 10000, 4, '0')),
  IF(seq > 50 AND seq MOD 17 = 0, 'N', 'S'),
  IF(seq <= 50, 1 + seq MOD 3, 0), IF(seq <= 50, 1 + seq MOD 3, 0), IF(seq MOD 10 = 1 AND seq <= 50, 'S', 'N'),
  SUBSTRING_INDEX(nome, ' ', 1), IF(seq <= 50, 'S', 'N'), 'CE', CONCAT('func', seq, '@autocentersaojorge.com.br'),
  IF(seq <= 50, 'V', 'F'), IF(seq <= 50, 1 + seq MOD 3, 0), IF(seq <= 50, 'P', NULL), IF(seq BETWEEN 51 AND 130, 'S', 'N'),
  IF(seq BETWEEN 131 AND 140, 'S', 'N'), IF(seq BETWEEN 131 AND 140, 'S', 'N'), IF(seq BETWEEN 141 AND 160, 'S', 'N'),
  IF(seq BETWEEN 136 AND 140, 'S', 'N')
FROM (SELECT seq, crc32(seq * 16 + 7) h, gd_nome(crc32(seq * 16 + 8)) nome FROM seq_1_to_200) x;

-- Profile 1 holds every right (every one-character column of cadperfil, so the list follows the
-- schema); 2 is the salesperson's and 3 the cashier's, with the rights named below.
INSERT INTO cadperfil (codperfil, perfil) VALUES (1, 'ADMINISTRADOR'), (2, 'VENDEDOR'), (3, 'CAIXA');
SET SESSION group_concat_max_len = 65536;
SET @direitos = (SELECT GROUP_CONCAT(CONCAT('`', COLUMN_NAME, '` = IF(codperfil = 1 OR FIND_IN_SET(''',
                                            COLUMN_NAME, ''', @concedidos), ''S'', ''N'')'))
                 FROM information_schema.COLUMNS
                 WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'cadperfil' AND CHARACTER_MAXIMUM_LENGTH = 1);
SET @atualiza = CONCAT('UPDATE cadperfil SET ', @direitos, ' WHERE codperfil = ?');
PREPARE direitos FROM @atualiza;
SET @perfil = 1, @concedidos = '';
EXECUTE direitos USING @perfil;
SET @perfil = 2, @concedidos = 'cadclient,opvendas,opconsultcomissao,relprecos,anhiscliente,anhistcli,oppedidos,anestoque,cadagenda,oposparticular,opprocos,OpAlteraCliente';
EXECUTE direitos USING @perfil;
SET @perfil = 3, @concedidos = 'cadclient,opincvale,opvendas,opinvale,opbaixavale,opcaixa,opcontrolecartoes,oprecebimentos,relreccaixa,reltitliq,relprecos,anhiscliente,anhistcli,oppedidos,reltpvenda,opgercarne,relfuxocaixa,oprecavulso,oppedfunc,RelTituloEmAberto,liberaseparacao,CancelaAbastecimento,CancelaSangria,ImpCaixa';
EXECUTE direitos USING @perfil;
DEALLOCATE PREPARE direitos;

-- ADMIN, the salespeople VEND001..VEND050 (employees 1..50) and one cashier per branch
-- (CAIXA01..CAIXA05, employees 131..135, users 52..56); every password is the same.
INSERT INTO cadusuario (codusur, login, senha, perfil, depto, status, ExcluiItemPedido, ControleCarrossel, codcaixa,
  codfunc, LiberaPreco, FechaCaixa)
VALUES (1, 'ADMIN', '{SENHA}', 1, 'ADMINISTRACAO', 'S', 'S', 'S', 1, NULL, 'S', 'S');
INSERT INTO cadusuario (codusur, login, senha, perfil, depto, status, ExcluiItemPedido, ControleCarrossel, codcaixa,
  codfunc, LiberaPreco, FechaCaixa)
SELECT seq + 1, CONCAT('VEND', LPAD(seq, 3, '0')), '{SENHA}', 2, 'VENDAS', 'S', 'N', 'N', 1, seq, 'N', 'N'
FROM seq_1_to_50;
INSERT INTO cadusuario (codusur, login, senha, perfil, depto, status, ExcluiItemPedido, ControleCarrossel, codcaixa,
  codfunc, LiberaPreco, FechaCaixa)
SELECT seq + 51, CONCAT('CAIXA', LPAD(seq, 2, '0')), '{SENHA}', 3, 'CAIXA', 'S', 'S', 'N', seq, seq + 130, 'N', 'S'
FROM seq_1_to_5;

-- A monthly goal for every salesperson over the five years, near what a salesperson sells in a month.
INSERT INTO cadmetavenda (Ano, Mes, CodFunc, Valor, DiasUteis)
SELECT YEAR(m), MONTH(m), f.seq,
  ROUND(({PEDIDOS} * 0.36 + 3000) * (85 + crc32(f.seq * 4096 + PERIOD_DIFF(EXTRACT(YEAR_MONTH FROM m), 202112)) MOD 31) / 100, -2),
  CASE WHEN MONTH(m) = 2 THEN 23 WHEN MONTH(m) IN (4, 6, 9, 11) THEN 25 ELSE 26 END
FROM (SELECT '2021-12-01' + INTERVAL (seq - 1) MONTH m FROM seq_1_to_60) meses, seq_1_to_50 f;

-- passo: cadcliente cadcliente cadveiculo
-- Customer 1 is the walk-in consumer; about one in ten is a company, some of them fleets on a
-- current account. The derived table is kept whole so each name is made once, not at every use.
SET SESSION optimizer_switch = 'derived_merge=off';
INSERT INTO cadcliente (codcli, cliente, endereco, bairro, cidade, cep, cpf, tel1, tel2, dtcadastro, dtnascimento,
  uf, tipofj, cnpj, contato, sexo, codcidade, revenda, tipovenda, apelido, numero, fantasia, CodFunc, codpais, pais,
  ClienteExterior, limcred, ContaCorrente, PrazoContaCorrente, complemento, email, ie, PontoReferencia, diasAtraso,
  rg, pontos)
SELECT seq,
  CASE WHEN seq = 1 THEN 'CONSUMIDOR FINAL'
       WHEN pj THEN CONCAT(SUBSTRING_INDEX(nome, ' ', -1), ' ', ELT(1 + h MOD 8, 'TRANSPORTES', 'LOGISTICA', 'LOCADORA DE VEICULOS',
         'CONSTRUCOES', 'COMERCIO', 'SERVICOS', 'ALIMENTOS', 'TURISMO'), ' LTDA')
       ELSE nome END,
  gd_rua(h), gd_bairro(h DIV 3), c.cidade, CONCAT('6', LPAD(h DIV 7 MOD 10000, 4, '0'), '-', LPAD(h DIV 11 MOD 1000, 3, '0')),
  IF(pj OR seq = 1, NULL, gd_cpf(h2)),
  CONCAT('(85) 9', LPAD(h DIV 13 MOD 10000, 4, '0'), '-', LPAD(h2 MOD 10000, 4, '0')),
  IF(h MOD 3 = 0, CONCAT('(85) 3', LPAD(h DIV 17 MOD 1000, 3, '0'), '-', LPAD(h2 DIV 7 MOD 10000, 4, '0')), NULL),
  '2016-01-04' + INTERVAL (seq - 1) * 3980 DIV {CLIENTES} DAY,
  IF(pj OR seq = 1, NULL, '1950-01-01' + INTERVAL h2 MOD 20000 DAY),
  c.uf, IF(pj, 'J', 'F'), IF(pj, gd_cnpj(h2, 1), NULL), IF(pj, nome, NULL),
  IF(pj OR seq = 1, NULL, IF(h DIV 60 MOD 60 < 30, 'M', 'F')), c.codcidade, 'N', 'V',
  IF(pj, NULL, SUBSTRING_INDEX(nome, ' ', 1)), 1 + h MOD 3000, IF(pj, CONCAT(SUBSTRING_INDEX(nome, ' ', -1), ' FROTAS'), NULL),
  1 + h MOD 50, 1058, 'BRASIL', 'N', IF(pj, 10000, 1000 + h MOD 5 * 500),
  IF(pj AND h MOD 4 = 0, 'S', 'N'), IF(pj AND h MOD 4 = 0, 30, 0),
  IF(h MOD 5 = 0, CONCAT('APTO ', 100 + h MOD 900), NULL),
  IF(seq = 1, NULL, CONCAT(LOWER(SUBSTRING_INDEX(nome, ' ', 1)), '.', seq, '@email.com.br')),
  IF(pj, LPAD(h2 MOD 1000000000, 9, '0'), NULL), NULL, 0, IF(pj OR seq = 1, NULL, LPAD(h2 DIV 3 MOD 100000000, 9, '0')), 0
FROM (SELECT seq, crc32(seq * 16 + 1) h, crc32(seq * 16 + 2) h2, gd_nome(crc32(seq * 16 + 3)) nome,
        seq > 1 AND crc32(seq * 16 + 4) MOD 10 = 0 pj,
        IF(crc32(seq * 16 + 5) MOD 10 < 7, 1, 1 + crc32(seq * 16 + 6) MOD 20) codcidade
      FROM seq_1_to_{CLIENTES}) x
JOIN cadcidade c ON c.codcidade = x.codcidade;

-- One vehicle per customer. The plate comes from a bijection of the customer code, so no two
-- customers share one: three letters, a digit, a digit (old plates) or a letter, two digits.
INSERT INTO cadveiculo (codveiculo, placa)
SELECT seq, CONCAT(CHAR(65 + m DIV 17576000 MOD 26), CHAR(65 + m DIV 676000 MOD 26), CHAR(65 + m DIV 26000 MOD 26),
  m DIV 2600 MOD 10, IF(m DIV 100 MOD 26 < 10, CHAR(48 + m DIV 100 MOD 26), CHAR(65 + m DIV 100 MOD 26)), LPAD(m MOD 100, 2, '0'))
FROM (SELECT seq, (seq * 2654435761 + 12345) MOD 456976000 m FROM seq_1_to_{CLIENTES}) x;

-- passo: cadprod cadprod estoquef
-- Every tenth product is a service (labour, sections 1..20); the rest are parts.
SET SESSION optimizer_switch = 'derived_merge=off';
INSERT INTO cadprod (codprod, descricao, coddepto, codfornec, revenda, dtcadastro, dtultcompra, pcompra, punit,
  percomis, comissao, pcusto, perlucro, vllucro, qtestoque, und, codfabricante, codsecao, estoqueminimo,
  estoqueideal, ean13, Referencia, prvarejo, comissionado, foradelinha, materiaprima, Excluido, ordemAtendimento,
  Alinhamento, ImpOS, CodMarca, descrresumida, DiasGarantia, QtMinFilial, Promocional, prpadrao, vlfixComissao,
  CFOPVenda, localizacao, TabPreco, aplicacao)
SELECT codprod, descricao, s.coddepto, IF(servico, NULL, 1 + h MOD 500), IF(servico, 'N', 'S'),
  '2016-01-04' + INTERVAL h MOD 3000 DAY, IF(servico, NULL, '2026-11-30' - INTERVAL h DIV 7 MOD 400 DAY),
  custo / 100, preco / 100, percomis, 1, custo / 100, ROUND((preco - custo) * 100 / custo, 2), (preco - custo) / 100,
  0, IF(servico, 'SV', ELT(1 + h MOD 5, 'UN', 'PC', 'UN', 'JG', 'KIT')),
  IF(servico, NULL, CONCAT(CHAR(65 + h MOD 26), LPAD(h DIV 26 MOD 1000000, 6, '0'))), b.codsecao,
  IF(servico, 0, 1 + h MOD 5), IF(servico, 0, 5 + h MOD 20), IF(servico, NULL, gd_ean(codprod)),
  IF(servico, NULL, CONCAT('REF', LPAD(codprod, 6, '0'))), preco / 100, 'S', 'N', 'N', 'N',
  IF(servico, IF(b.codsecao = 2, 1 + codprod MOD 2, 0), NULL), IF(servico AND b.codsecao = 2, 'S', 'N'), 'S',
  IF(servico, NULL, 1 + h MOD 20), LEFT(descricao, 40), 90, IF(servico, 0, 1), 'N', preco / 100, 0,
  IF(servico, '5933', '5405'), IF(servico, NULL, CONCAT('PRAT ', 1 + h MOD 40, '-', CHAR(65 + h DIV 40 MOD 6))),
  -- Every product is on the price table but one part in twenty; a part fits the model its name ends with.
  IF(NOT servico AND h MOD 20 = 7, 'N', 'S'),
  IF(servico, NULL, CONCAT(SUBSTRING_INDEX(SUBSTRING_INDEX(descricao, ' ', -2), ' ', 1), ' ', 2005 + h MOD 15, '/',
                           2012 + h MOD 15))
FROM (
  SELECT a.*, ROUND(preco * (45 + pctcusto) / 100) custo,
    IF(servico,
       CONCAT(ELT(1 + h MOD 3, 'SERVICO DE ', 'MAO DE OBRA ', 'SERVICO DE '),
         ELT(codsecao, 'MECANICA GERAL', 'ALINHAMENTO E BALANCEAMENTO', 'TROCA DE OLEO E FILTRO', 'REVISAO',
           'TROCA DE PASTILHAS', 'TROCA DE AMORTECEDORES', 'ELETRICA', 'CARGA DE GAS DO AR', 'LIMPEZA DE BICOS',
           'TROCA DE ESCAPAMENTO', 'TROCA DE EMBREAGEM', 'TROCA DE RADIADOR', 'REVISAO DA DIRECAO', 'HIGIENIZACAO',
           'FUNILARIA', 'PINTURA', 'SCANNER', 'CAMBAGEM E CASTER', 'MONTAGEM DE PNEU', 'RETIFICA'),
         ' - ', ELT(1 + h DIV 8 MOD 5, 'PASSEIO', 'SUV', 'CAMINHONETE', 'UTILITARIO', 'IMPORTADO'), ' ', codprod),
       CONCAT(ELT(1 + (codsecao - 21) MOD 60, 'PASTILHA DE FREIO', 'DISCO DE FREIO', 'LONA DE FREIO', 'TAMBOR DE FREIO',
           'CILINDRO DE RODA', 'FLUIDO DE FREIO DOT4', 'AMORTECEDOR', 'MOLA HELICOIDAL', 'BANDEJA', 'PIVO DE SUSPENSAO',
           'BUCHA DA BANDEJA', 'BIELETA', 'FILTRO DE OLEO', 'FILTRO DE AR', 'FILTRO DE COMBUSTIVEL', 'FILTRO DE CABINE',
           'OLEO DE MOTOR 5W30', 'OLEO DE CAMBIO', 'ADITIVO RADIADOR', 'GRAXA', 'VELA DE IGNICAO', 'CABO DE VELA',
           'BOBINA DE IGNICAO', 'SENSOR', 'BICO INJETOR', 'BOMBA DE COMBUSTIVEL', 'CORREIA DENTADA', 'CORREIA AUXILIAR',
           'TENSOR DA CORREIA', 'BOMBA DAGUA', 'RADIADOR', 'MANGUEIRA', 'VALVULA TERMOSTATICA', 'KIT EMBREAGEM',
           'ROLAMENTO DE RODA', 'JUNTA HOMOCINETICA', 'TERMINAL DE DIRECAO', 'CAIXA DE DIRECAO', 'BATERIA 60AH',
           'ALTERNADOR', 'MOTOR DE PARTIDA', 'LAMPADA H4', 'FAROL', 'LANTERNA TRASEIRA', 'PALHETA', 'ESCAPAMENTO',
           'CATALISADOR', 'SILENCIOSO', 'COXIM DO MOTOR', 'JUNTA DO CABECOTE', 'RETENTOR', 'PNEU 175/70 R13',
           'PNEU 175/65 R14', 'PNEU 185/65 R15', 'PNEU 205/55 R16', 'PNEU 215/50 R17', 'CAMARA DE AR', 'TAPETE',
           'CAPA DE VOLANTE', 'SHAMPOO AUTOMOTIVO'), ' ',
         ELT(1 + h MOD 20, 'BOSCH', 'COBREQ', 'FRAS-LE', 'MONROE', 'COFAP', 'NAKATA', 'TRW', 'MAHLE', 'TECFIL', 'FRAM',
           'NGK', 'DAYCO', 'GATES', 'SKF', 'VALEO', 'MOURA', 'HELIAR', 'PIRELLI', 'GOODYEAR', 'PHILIPS'), ' ',
         ELT(1 + h DIV 20 MOD 24, 'GOL', 'PALIO', 'UNO', 'ONIX', 'CELTA', 'CORSA', 'FIESTA', 'KA', 'HB20', 'SANDERO',
           'LOGAN', 'COROLLA', 'CIVIC', 'FIT', 'HILUX', 'S10', 'STRADA', 'SAVEIRO', 'TORO', 'RENEGADE', 'POLO',
           'VIRTUS', 'KWID', 'UNIVERSAL'), ' ', codprod)) descricao
  FROM (
    SELECT seq codprod, crc32(seq * 16 + 1) h, seq MOD 10 = 0 servico,
      IF(seq MOD 10 = 0, 1 + crc32(seq * 16 + 2) MOD 20, 21 + crc32(seq * 16 + 2) MOD 180) codsecao,
      -- Labour from 40.00 to 400.00 in steps of 5; parts from about 8 to 1,260 on a log scale.
      IF(seq MOD 10 = 0, 4000 + crc32(seq * 16 + 3) MOD 73 * 500,
         ROUND(POW(10, 2.9 + crc32(seq * 16 + 3) MOD 2200 / 1000))) preco,
      IF(seq MOD 10 = 0, 10, 1 + crc32(seq * 16 + 4) MOD 4) percomis,
      crc32(seq * 16 + 5) MOD 30 pctcusto
    FROM seq_1_to_{PRODUTOS}) a
  ) b
JOIN cadsecao s ON s.codsecao = b.codsecao;

-- One stock row per product and branch; services keep none.
INSERT INTO estoquef (codestfil, codfilial, codprod, qt, prunit)
SELECT STRAIGHT_JOIN (p.codprod - 1) * 5 + f.seq, f.seq, p.codprod,
  IF(p.revenda = 'N', 0, GREATEST(crc32(p.codprod * 8 + f.seq) MOD 45 - 5, 0)), p.punit
FROM cadprod p JOIN seq_1_to_5 f
ORDER BY p.codprod, f.seq;

UPDATE cadprod p JOIN (SELECT codprod, SUM(qt) qt FROM estoquef GROUP BY codprod) e ON e.codprod = p.codprod
SET p.qtestoque = e.qt;

-- passo: contaspagar contaspagar
-- Suppliers' bills mostly, then rent and utilities, payroll (commissions to the salespeople) and
-- sundries; paid on or a little before the due date, a few left open after it.
INSERT INTO contaspagar (coddebito, codfornec, codfunc, dtlancamento, dtvencimento, dtpagamento, valor, vldesconto,
  vljuros, vlpago, historico, codconta, quitado, moeda, codusur, nomeusur, CodUsuario, Usuario, codusurbaixa, codbanco,
  codcaixa, cxencerrado, codfilial, liberado, numnota, dtemissaonf, Duplicata, DocRecebido, dtencerramentocaixa)
SELECT coddebito, IF(tipo = 'F', 1 + h2 MOD 500, NULL), IF(tipo = 'P', IF(conta = 5, 1 + h2 MOD 50, 51 + h2 MOD 150), NULL),
  lanc, venc,
  IF(pago, pag, NULL), valor / 100, 0, 0, IF(pago, valor / 100, NULL),
  CASE tipo WHEN 'F' THEN CONCAT('COMPRA DE MERCADORIAS NF ', nota)
            WHEN 'P' THEN CONCAT(IF(conta = 5, 'COMISSAO ', 'SALARIO '), DATE_FORMAT(lanc, '%m/%Y'))
            ELSE CONCAT(c.descricao, ' ', DATE_FORMAT(lanc, '%m/%Y')) END,
  conta, IF(pago, 'S', 'N'), IF(tipo = 'F', '8', '1'), 1, 'ADMIN', 1, 'ADMIN', IF(pago, 1, NULL),
  IF(pago, IF(tipo = 'F', 7, 6), NULL), IF(pago, 11, NULL), IF(pago AND pag < '2026-11-30', pag, NULL), filial, 'S',
  IF(tipo = 'F', nota, NULL), IF(tipo = 'F', lanc - INTERVAL 2 DAY, NULL), IF(tipo = 'F', CONCAT(nota, '/1'), NULL),
  IF(tipo = 'F', 'S', NULL), IF(pago AND pag < '2026-11-30', pag, NULL)
FROM (
  SELECT x.*, venc < '2026-11-30' AND h4 MOD 100 < 96 pago, GREATEST(lanc, venc - INTERVAL h4 DIV 100 MOD 3 DAY) pag
  FROM (
    SELECT seq coddebito, h2, h4, lanc, tipo, filial, 10000 + h2 DIV 7 MOD 900000 nota,
      CASE tipo WHEN 'F' THEN IF(h3 MOD 20 = 0, 25, 12) WHEN 'P' THEN IF(h3 MOD 4 = 0, 5, 19)
                WHEN 'D' THEN ELT(1 + h3 MOD 7, 15, 16, 17, 18, 26, 27, 21) ELSE ELT(1 + h3 MOD 6, 22, 23, 24, 28, 29, 30) END conta,
      CASE tipo WHEN 'F' THEN ROUND(POW(10, 4.3 + h2 MOD 2000 / 1000)) WHEN 'P' THEN 150000 + h2 MOD 300000
                ELSE 15000 + h2 MOD 785000 END valor,
      lanc + INTERVAL IF(tipo = 'F', ELT(1 + h3 DIV 8 MOD 4, 7, 28, 30, 45), 5) DAY venc
    FROM (
      SELECT seq, crc32(seq * 16 + 2) h2, crc32(seq * 16 + 3) h3, crc32(seq * 16 + 4) h4,
        '2021-12-01' + INTERVAL (seq - 1) * 1826 DIV {PAGAR} DAY lanc,
        CASE WHEN crc32(seq * 16 + 1) MOD 100 < 75 THEN 'F' WHEN crc32(seq * 16 + 1) MOD 100 < 85 THEN 'D'
             WHEN crc32(seq * 16 + 1) MOD 100 < 95 THEN 'P' ELSE 'O' END tipo,
        ELT(1 + crc32(seq * 16 + 5) MOD 10, 1, 1, 1, 1, 2, 2, 3, 3, 4, 5) filial
      FROM seq_1_to_{PAGAR}) s
    ) x
  ) y
JOIN cadcontagerencial c ON c.codconta = y.conta
ORDER BY coddebito;

-- passo: caixa cadsangria cadabastecimento
-- Withdrawals and change supplies of the branches' tills; today's till is still open.
INSERT INTO cadsangria (CodSangria, DtSangria, HrSangria, CodUsuario, Usuario, CodCaixa, codfilial, cheque, Valor,
  Historico, CodFuncDest, CodFuncCaixa, DtEncerramentoCaixa)
SELECT seq, dia, SEC_TO_TIME(43200 + h MOD 21600), 51 + filial, CONCAT('CAIXA', LPAD(filial, 2, '0')), filial, filial,
  IF(h DIV 7 MOD 10 = 0, 'S', 'N'), (2 + h DIV 70 MOD 59) * 50, 'SANGRIA PARA DEPOSITO BANCARIO', 136, 130 + filial,
  IF(dia < '2026-11-30', dia, NULL)
FROM (SELECT seq, crc32(seq * 16 + 1) h, 1 + seq MOD 5 filial,
        '2021-12-01' + INTERVAL (seq - 1) * 1826 DIV {SANGRIAS} DAY dia FROM seq_1_to_{SANGRIAS}) x;
INSERT INTO cadabastecimento (CodAbastecimento, DtAbastecimento, HrAbastecimento, CodUsuario, Usuario, CodCaixa,
  codfilial, Valor, Historico, CodFuncOrigem, CodFuncCaixa, DtEncerramentoCaixa, CodConta)
SELECT seq, dia, SEC_TO_TIME(28800 + h MOD 3600), 51 + filial, CONCAT('CAIXA', LPAD(filial, 2, '0')), filial, filial,
  (2 + h DIV 7 MOD 9) * 50, 'ABASTECIMENTO DE TROCO', 136, 130 + filial, IF(dia < '2026-11-30', dia, NULL), NULL
FROM (SELECT seq, crc32(seq * 16 + 2) h, 1 + seq MOD 5 filial,
        '2021-12-01' + INTERVAL (seq - 1) * 1826 DIV {ABASTECIMENTOS} DAY dia FROM seq_1_to_{ABASTECIMENTOS}) x;

-- passo: pedidos_base
-- One work row per order with everything the order, its items and its receivables share.
-- Orders 1..{REGULARES} run through the five years in date order; the last 200 are this month's
-- work of salespeople 1..50: invoiced today, open today, invoiced yesterday, earlier this month.
-- Built in passes, each reading stored columns of the ones before: nested derived tables would be
-- merged and their expressions worked out again at every use.
CREATE TABLE ger_pedido1 (
  numped     BIGINT NOT NULL PRIMARY KEY,
  dtpedido   DATE NOT NULL,
  hrpedido   TIME,
  tipo       CHAR(1),   -- S service order, V counter sale, F employee sale, O quote, B bonus, E re-planned
  cancelado  TINYINT,
  codfunc    INT,
  tecnico    INT,
  filial     INT,
  atraso     INT,       -- days from order to invoice
  bloco      TINYINT,
  j          INT,
  h          BIGINT,
  h2         BIGINT,
  h3         BIGINT,
  h4         BIGINT,
  h5         BIGINT,
  h6         BIGINT,
  h7         BIGINT
) ENGINE=InnoDB;

INSERT INTO ger_pedido1
SELECT numped,
  CASE WHEN NOT bloco THEN '2021-12-01' + INTERVAL (numped - 1) * 1826 DIV {REGULARES} DAY
       WHEN j DIV 50 < 2 THEN DATE '2026-11-30' WHEN j DIV 50 = 2 THEN DATE '2026-11-29'
       ELSE '2026-11-02' + INTERVAL j MOD 27 DAY END,
  SEC_TO_TIME(28800 + h8 MOD 36000),
  CASE WHEN bloco THEN IF(j DIV 50 IN (1, 2), 'S', 'V')
       WHEN h MOD 1000 < 450 THEN 'S' WHEN h MOD 1000 < 880 THEN 'V' WHEN h MOD 1000 < 910 THEN 'F'
       WHEN h MOD 1000 < 970 THEN 'O' WHEN h MOD 1000 < 980 THEN 'B' ELSE 'E' END,
  NOT bloco AND h MOD 1000 < 880 AND h DIV 1000 MOD 100 < 2,
  IF(bloco, 1 + j MOD 50, 1 + h3 MOD 50),
  51 + h3 DIV 50 MOD 80,
  IF(bloco, 1 + j MOD 5, ELT(1 + h8 DIV 36000 MOD 10, 1, 1, 1, 1, 2, 2, 3, 3, 4, 5)),
  -- Service orders wait for the work; sales are paid at once.
  IF(NOT bloco AND h MOD 1000 < 450, h5 DIV 100 MOD 4, IF(h5 DIV 100 MOD 10 = 0, 1, 0)),
  bloco, j, h, h2, h3, h4, h5, h6, h7
FROM (
  SELECT seq numped, seq > {REGULARES} bloco, CAST(seq AS SIGNED) - {REGULARES} - 1 j,
    crc32(seq * 16 + 1) h, crc32(seq * 16 + 2) h2, crc32(seq * 16 + 3) h3, crc32(seq * 16 + 4) h4,
    crc32(seq * 16 + 5) h5, crc32(seq * 16 + 6) h6, crc32(seq * 16 + 7) h7, crc32(seq * 16 + 8) h8
  FROM seq_1_to_{PEDIDOS}) a;

CREATE TABLE ger_pedido2 (
  numped     BIGINT NOT NULL PRIMARY KEY,
  codcli     BIGINT,
  codfuncdeb INT,
  nitens     INT,
  dtfatura   DATE,
  dtcancel   DATE
) ENGINE=InnoDB;

-- The walk-in consumer buys at the counter now and then, and stands for the employee sales.
-- A few orders are never collected; of the last days' many still wait.
INSERT INTO ger_pedido2
SELECT numped,
  IF(tipo = 'F' OR (tipo = 'V' AND h2 MOD 100 < 15), 1, 2 + h2 DIV 100 MOD GREATEST({CLIENTES} - 1, 1)),
  IF(tipo = 'F', 1 + h3 DIV 4000 MOD 200, NULL),
  CASE tipo WHEN 'S' THEN 2 + h4 MOD 6 WHEN 'V' THEN 1 + h4 MOD 6 ELSE 1 + h4 MOD 7 END,
  CASE WHEN tipo = 'O' OR cancelado THEN NULL
       WHEN bloco THEN IF(j DIV 50 = 1, NULL, dtpedido)
       WHEN dtpedido + INTERVAL atraso DAY > '2026-11-30' THEN NULL
       WHEN tipo NOT IN ('S', 'V') THEN dtpedido + INTERVAL atraso DAY
       WHEN h5 MOD 100 = 0 THEN NULL
       WHEN dtpedido >= '2026-11-28' AND h5 DIV 1000 MOD 100 < 35 THEN NULL
       ELSE dtpedido + INTERVAL atraso DAY END,
  IF(cancelado, LEAST(dtpedido + INTERVAL h5 DIV 100 MOD 3 DAY, '2026-11-30'), NULL)
FROM ger_pedido1;

CREATE TABLE ger_pedido3 (
  numped        BIGINT NOT NULL PRIMARY KEY,
  contacorrente TINYINT,
  placa         VARCHAR(8),
  elegivel      TINYINT,   -- invoiced and owed: it has receivables
  pendente      TINYINT,   -- invoiced today, waiting for its plan (one row, parcela 0)
  moeda         INT,
  status        CHAR(1)
) ENGINE=InnoDB;

INSERT INTO ger_pedido3
SELECT STRAIGHT_JOIN a.numped, cl.ContaCorrente = 'S', v.placa,
  b.dtfatura IS NOT NULL AND a.tipo NOT IN ('O', 'B'),
  b.dtfatura = '2026-11-30' AND a.tipo IN ('S', 'V', 'E') AND cl.ContaCorrente <> 'S' AND a.h6 DIV 1000 MOD 10 < 4,
  CASE WHEN b.dtfatura IS NULL OR a.tipo IN ('O', 'B') THEN 1 WHEN cl.ContaCorrente = 'S' THEN 16 WHEN a.tipo = 'F' THEN 7
       WHEN a.h6 MOD 1000 < 100 THEN 1 WHEN a.h6 MOD 1000 < 180 THEN 15 WHEN a.h6 MOD 1000 < 250 THEN 6
       WHEN a.h6 MOD 1000 < 400 THEN 3 WHEN a.h6 MOD 1000 < 550 THEN 4 WHEN a.h6 MOD 1000 < 600 THEN 5
       WHEN a.h6 MOD 1000 < 660 THEN 2 WHEN a.h6 MOD 1000 < 760 THEN 7 WHEN a.h6 MOD 1000 < 920 THEN 10
       WHEN a.h6 MOD 1000 < 970 THEN 8 WHEN a.h6 MOD 1000 < 990 THEN 11 WHEN a.h6 MOD 1000 < 995 THEN 12 ELSE 13 END,
  IF(a.tipo <> 'S', NULL,
     CASE WHEN a.cancelado THEN 'A' WHEN b.dtfatura IS NULL THEN ELT(1 + a.h7 DIV 1000 MOD 4, 'O', 'A', 'P', 'R')
          WHEN b.dtfatura < '2026-11-28' THEN 'F' ELSE ELT(1 + a.h7 DIV 1000 MOD 2, 'R', 'F') END)
FROM ger_pedido1 a
JOIN ger_pedido2 b ON b.numped = a.numped
JOIN cadcliente cl ON cl.codcli = b.codcli
JOIN cadveiculo v ON v.codveiculo = b.codcli;

CREATE TABLE ger_pedido (
  numped        BIGINT NOT NULL PRIMARY KEY,
  dtpedido      DATE NOT NULL,
  hrpedido      TIME,
  tipo          CHAR(1),
  cancelado     TINYINT,
  codcli        BIGINT,
  codfunc       INT,
  tecnico       INT,
  codfuncdeb    INT,
  filial        INT,
  nitens        INT,
  dtfatura      DATE,
  dtcancel      DATE,
  status        CHAR(1),
  moeda         INT,
  forma         INT,
  nrec          INT,       -- receivable rows of the order
  entrada       TINYINT,   -- the first of them is a down payment in cash
  pendente      TINYINT,
  contacorrente TINYINT,
  placa         VARCHAR(8),
  h             BIGINT,
  item_ini      BIGINT,    -- coditem of the order's first item, less one
  rec_ini       BIGINT     -- codrec of the order's first receivable, less one
) ENGINE=InnoDB;

-- Plans: cards in up to 12, cheques up to 5, notes (up to 14) and booklets (up to 15) with a cash
-- down payment, bank slips up to 8.
INSERT INTO ger_pedido
SELECT numped, dtpedido, hrpedido, tipo, cancelado, codcli, codfunc, tecnico, codfuncdeb, filial, nitens, dtfatura,
  dtcancel, status, moeda, forma, nrec, entrada, pendente, contacorrente, placa, h,
  SUM(nitens) OVER w - nitens, SUM(nrec) OVER w - nrec
FROM (
  SELECT STRAIGHT_JOIN a.numped, a.dtpedido, a.hrpedido, a.tipo, a.cancelado, b.codcli, a.codfunc, a.tecnico,
    b.codfuncdeb, a.filial, b.nitens, b.dtfatura, b.dtcancel, c.status, c.moeda,
    CASE WHEN c.contacorrente THEN 7 WHEN c.moeda IN (3, 4, 5) AND a.h7 MOD 12 > 0 THEN 2
         WHEN c.moeda = 2 AND a.h7 MOD 5 > 0 THEN 3 WHEN c.moeda = 10 THEN 4 WHEN c.moeda = 7 THEN 5
         WHEN c.moeda IN (8, 11) THEN 6 ELSE 1 END forma,
    CASE WHEN NOT c.elegivel THEN 0 WHEN c.pendente OR c.contacorrente THEN 1 WHEN a.tipo = 'F' THEN 1 + a.h7 MOD 3
         WHEN c.moeda IN (3, 4, 5) THEN 1 + a.h7 MOD 12 WHEN c.moeda = 2 THEN 1 + a.h7 MOD 5
         WHEN c.moeda = 7 THEN 4 + a.h7 MOD 11 WHEN c.moeda = 10 THEN 6 + a.h7 MOD 10
         WHEN c.moeda = 8 THEN 1 + a.h7 MOD 8 WHEN c.moeda = 11 THEN 1 + a.h7 MOD 3 ELSE 1 END nrec,
    c.elegivel AND NOT c.pendente AND NOT c.contacorrente AND a.tipo <> 'F' AND c.moeda IN (7, 10) entrada,
    c.pendente, c.contacorrente, c.placa, a.h
  FROM ger_pedido1 a
  JOIN ger_pedido2 b ON b.numped = a.numped
  JOIN ger_pedido3 c ON c.numped = a.numped
  ) f
WINDOW w AS (ORDER BY numped);

DROP TABLE ger_pedido1, ger_pedido2, ger_pedido3;

-- passo: itens_base
-- The items of every order, worked in cents, and the order totals that add them up.
-- Service orders open with labour (one or two services, sold one at a time), then parts; sales
-- are parts only. Parts are drawn with a skew towards the low codes, so some sell far more than
-- others. One item in seven has a discount of 5 or 10 %, none on bonus orders (their hd is pushed
-- past the discount range).
CREATE TABLE ger_item (
  numped   BIGINT NOT NULL,
  numitem  INT NOT NULL,
  codprod  INT,
  servico  TINYINT,
  qt       INT,
  punit_c  BIGINT,
  pcusto_c BIGINT,
  percomis DOUBLE,
  und      VARCHAR(5),
  hd       BIGINT,
  desc_c   BIGINT AS (IF(hd < 1000000000000 AND hd MOD 100 < 15, FLOOR(qt * punit_c * (5 + 5 * (hd DIV 100 MOD 2)) / 100), 0)) STORED,
  bruto_c  BIGINT AS (qt * punit_c) STORED,
  liq_c    BIGINT AS (qt * punit_c - desc_c) STORED,
  com_c    BIGINT AS (ROUND((qt * punit_c - desc_c) * percomis / 100)) STORED,
  PRIMARY KEY (numped, numitem)
) ENGINE=InnoDB;

INSERT INTO ger_item (numped, numitem, codprod, servico, qt, punit_c, pcusto_c, percomis, und, hd)
SELECT STRAIGHT_JOIN g.numped, k.seq, p.codprod, p.revenda = 'N',
  IF(p.revenda = 'N' OR crc32(g.numped * 64 + k.seq * 8 + 5) MOD 10 > 0, 1, 2 + crc32(g.numped * 64 + k.seq * 8 + 5) DIV 10 MOD 3),
  ROUND(p.punit * 100), ROUND(p.pcusto * 100), p.percomis, p.und,
  crc32(g.numped * 64 + k.seq * 8 + 2) + IF(g.tipo = 'B', 1000000000000, 0)
FROM ger_pedido g
JOIN seq_1_to_7 k ON k.seq <= g.nitens
JOIN cadprod p ON p.codprod =
  IF(g.tipo = 'S' AND (k.seq = 1 OR (k.seq = 2 AND crc32(g.numped * 64 + k.seq * 8 + 1) MOD 2 = 0)),
     10 * (1 + crc32(g.numped * 64 + k.seq * 8 + 3) MOD GREATEST({PRODUTOS} DIV 10, 1)),
     1 + FLOOR({PRODUTOS} * POW(crc32(g.numped * 64 + k.seq * 8 + 4) / 4294967296, 2))
       - IF((1 + FLOOR({PRODUTOS} * POW(crc32(g.numped * 64 + k.seq * 8 + 4) / 4294967296, 2))) MOD 10 = 0, 1, 0));

CREATE TABLE ger_total (
  numped    BIGINT NOT NULL PRIMARY KEY,
  bruto_c   BIGINT,
  desc_c    BIGINT,
  liq_c     BIGINT,
  custo_c   BIGINT,
  com_c     BIGINT,
  pecas_c   BIGINT
) ENGINE=InnoDB;

INSERT INTO ger_total
SELECT numped, SUM(bruto_c), SUM(desc_c), SUM(liq_c), SUM(qt * pcusto_c), SUM(com_c), SUM(IF(servico, 0, liq_c))
FROM ger_item GROUP BY numped;

-- passo: receber_base
-- The receivables of the invoiced orders: one pending row (parcela 0) for today's orders still
-- waiting for their plan, else the plan's rows, whose amounts add up to the order's vlliquido.
-- Cash, PIX, deposits and points are settled at the till; cards on their due date; cheques when
-- they clear (a few bounce); notes, booklets and bank slips when the customer pays, mostly on time
-- and some never.
CREATE TABLE ger_rec (
  codrec     BIGINT NOT NULL PRIMARY KEY,
  numped     BIGINT,
  codcli     BIGINT,
  k          INT,
  nrec       INT,
  pendente   TINYINT,
  dtfatura   DATE,
  filial     INT,
  codfunc    INT,
  codfuncdeb INT,
  valor_c    BIGINT,
  com_c      BIGINT,
  perccomiss DOUBLE,
  moeda      INT,
  venc       DATE,
  quit       DATE,
  hr         BIGINT
) ENGINE=InnoDB;

INSERT INTO ger_rec
SELECT codrec, numped, codcli, k, nrec, pendente, dtfatura, filial, codfunc, codfuncdeb, valor_c,
  ROUND(com_c * valor_c / liq_c), ROUND(com_c * 100 / liq_c, 2), moeda, venc,
  CASE WHEN pendente THEN NULL
       WHEN moeda IN (1, 12, 13, 15) THEN dtfatura
       WHEN moeda IN (3, 4, 5, 6) THEN IF(venc < '2026-11-30', venc, NULL)
       WHEN moeda = 2 THEN IF(venc < '2026-11-30' AND hr MOD 100 >= 3, venc, NULL)
       ELSE IF(venc <= '2026-11-30' AND hr MOD 100 < 93,
               LEAST('2026-11-30', GREATEST(dtfatura, venc + INTERVAL (hr DIV 100 MOD 20) - 6 DAY)), NULL) END,
  hr
FROM (
  SELECT STRAIGHT_JOIN g.rec_ini + k.seq codrec, g.numped, g.codcli, k.seq k, g.nrec, g.pendente, g.dtfatura, g.filial,
    g.codfunc, g.codfuncdeb, t.liq_c, t.com_c, crc32(g.numped * 16 + k.seq) hr,
    CASE WHEN g.entrada THEN IF(k.seq = 1, t.liq_c - (g.nrec - 1) * FLOOR(t.liq_c * 4 / (5 * (g.nrec - 1))),
                                FLOOR(t.liq_c * 4 / (5 * (g.nrec - 1))))
         ELSE IF(k.seq = 1, t.liq_c - (g.nrec - 1) * FLOOR(t.liq_c / g.nrec), FLOOR(t.liq_c / g.nrec)) END valor_c,
    IF(g.entrada AND k.seq = 1, 1, g.moeda) moeda,
    CASE WHEN g.pendente THEN NULL
         WHEN g.entrada THEN g.dtfatura + INTERVAL k.seq - 1 MONTH
         WHEN g.moeda IN (3, 4, 5) THEN g.dtfatura + INTERVAL 30 * k.seq DAY
         WHEN g.moeda = 6 THEN g.dtfatura + INTERVAL 1 DAY
         WHEN g.moeda = 2 THEN g.dtfatura + INTERVAL 30 * (k.seq - 1) DAY
         WHEN g.moeda IN (7, 8, 11, 16) THEN g.dtfatura + INTERVAL k.seq MONTH
         ELSE g.dtfatura END venc
  FROM ger_pedido g
  JOIN ger_total t ON t.numped = g.numped
  JOIN seq_1_to_15 k ON k.seq <= g.nrec
  ) r;

-- passo: pedidoitens pedidoitens
-- Commissions are paid on the 10th of the month after the invoice.
INSERT INTO pedidoitens (coditem, numped, numitem, codcli, codprod, pcusto, ptabela, punit, qt, vlcusto, vlbruto,
  vldesc, vlliq, dtpedido, vlcomissao, comissaopaga, codfunc, dtpagcomissao, codfuncdeb, vllucro, perlucro,
  vllucroreal, perlucroreal, situacao, dtConfirma, Estatistica, perComissao, perComissaoExt, xUND, DescGlobal,
  codfunc2, vlcomissaoexterna, CodImpressora, comanda, dtconclusao, vlorigin)
SELECT g.item_ini + i.numitem, i.numped, i.numitem, g.codcli, i.codprod, i.pcusto_c / 100, i.punit_c / 100,
  i.punit_c / 100, i.qt, CAST(ROUND(i.qt * i.pcusto_c / 100, 2) AS CHAR), i.bruto_c / 100, i.desc_c / 100,
  i.liq_c / 100, g.dtpedido, i.com_c / 100, IF(g.pago <= '2026-11-30', 'S', 'N'), g.codfunc,
  IF(g.pago <= '2026-11-30', g.pago, NULL), g.codfuncdeb,
  (i.liq_c - i.qt * i.pcusto_c) / 100, ROUND((i.liq_c - i.qt * i.pcusto_c) * 100 / i.liq_c, 2),
  (i.liq_c - i.qt * i.pcusto_c) / 100, ROUND((i.liq_c - i.qt * i.pcusto_c) * 100 / i.liq_c, 2),
  IF(g.dtfatura IS NULL, 'P', 'C'), g.dtfatura, 'S', i.percomis, 0, i.und, 0, 0, 0, 0, 0,
  IF(i.servico AND g.dtfatura IS NOT NULL, g.dtfatura, NULL), i.punit_c / 100
FROM ger_item i
JOIN (SELECT numped, item_ini, codcli, codfunc, codfuncdeb, dtpedido, dtfatura,
        IF(dtfatura IS NULL OR tipo IN ('O', 'B'), NULL, LAST_DAY(dtfatura) + INTERVAL 10 DAY) pago
      FROM ger_pedido) g ON g.numped = i.numped;

-- passo: pedido pedido
INSERT INTO pedido (numped, comanda, codcli, vlcusto, vltotal, vldesconto, vlliquido, dtpedido, dtvenc, codvend1,
  vlcomissao, faturado, dtfatura, codusur, codfuncdeb, tipoatendimento, cadaparelho, codmarca, modelo, Marca,
  dtprevisao, defeito, status, osgarantia, tecnico, dtconclusaoos, horaconclusaoos, codfunc, tipopedido, vlprodutos,
  perlucro, usuariodig, percdesconto, CodFilial, placa, ano, kilometragem, Cor, PercComiss, CodVendedor,
  PerComissVendedor, dtfinalizacao, Estatistica, cliente, situacao, dtcaixa, HrPedido, CodForma, CodMoeda, QtItens,
  dtcancel, Motcancelamento, TipoOS, vendaprazo, HrPrevEntrega, bloqueado, PedidoComiss, codfuncfechaos, funcfechaos,
  entregue, desistiu)
SELECT STRAIGHT_JOIN g.numped, 0, g.codcli, t.custo_c / 100, t.bruto_c / 100, t.desc_c / 100, t.liq_c / 100, g.dtpedido,
  IF(g.dtfatura IS NULL, NULL, g.dtfatura + INTERVAL IF(g.nrec > 1, 30, 0) DAY), g.codfunc, t.com_c / 100,
  IF(g.dtfatura IS NULL, 'N', 'S'), g.dtfatura, g.codfunc + 1, g.codfuncdeb, 'I',
  IF(os, 1, NULL), IF(os, SUBSTRING_INDEX(veiculo, '|', -1), NULL), IF(os, SUBSTRING_INDEX(veiculo, '|', 1), NULL),
  IF(os, ELT(SUBSTRING_INDEX(veiculo, '|', -1), 'VOLKSWAGEN', 'FIAT', 'CHEVROLET', 'FORD', 'TOYOTA', 'HONDA', 'HYUNDAI',
    'RENAULT'), NULL),
  IF(os, g.dtpedido + INTERVAL 2 DAY, NULL),
  IF(os, ELT(1 + g.h DIV 7 MOD 12, 'BARULHO NA SUSPENSAO DIANTEIRA', 'REVISAO DOS 10.000 KM', 'TROCA DE OLEO',
    'FREIO FAZENDO RUIDO', 'CARRO PUXANDO PARA O LADO', 'LUZ DA INJECAO ACESA', 'AR CONDICIONADO NAO GELA',
    'MOTOR FALHANDO', 'VAZAMENTO DE OLEO', 'BATERIA DESCARREGANDO', 'EMBREAGEM PATINANDO',
    'SUPERAQUECIMENTO DO MOTOR'), NULL),
  g.status, IF(os, 'N', NULL), IF(os, g.tecnico, NULL),
  IF(g.status IN ('R', 'F'), COALESCE(g.dtfatura, LEAST(g.dtpedido + INTERVAL 1 DAY, '2026-11-30')), NULL),
  IF(g.status IN ('R', 'F'), TIME_FORMAT(SEC_TO_TIME(32400 + g.h MOD 30000), '%H:%i:%s'), NULL),
  g.codfunc, CASE g.tipo WHEN 'O' THEN 'O' WHEN 'B' THEN 'B' WHEN 'E' THEN 'E' ELSE 'I' END, t.pecas_c / 100,
  ROUND((t.liq_c - t.custo_c) * 100 / t.liq_c, 2), CONCAT('VEND', LPAD(g.codfunc, 3, '0')),
  ROUND(t.desc_c * 100 / t.bruto_c, 2), g.filial, IF(os, g.placa, NULL),
  IF(os, 2005 + hv DIV 30 MOD 21, NULL), IF(os, 5000 + hv DIV 630 MOD 60000 + DATEDIFF(g.dtpedido, '2021-12-01') * 35, NULL),
  IF(os, ELT(1 + hv DIV 7 MOD 8, 'BRANCO', 'PRATA', 'PRETO', 'CINZA', 'VERMELHO', 'AZUL', 'BEGE', 'VERDE'), NULL),
  ROUND(t.com_c * 100 / t.liq_c, 2), g.codfunc, ROUND(t.com_c * 100 / t.liq_c, 2),
  IF(g.status = 'F', g.dtfatura, NULL), 'S',
  IF(g.codcli = 1, IF(g.tipo = 'F', f.nome, gd_nome(g.h)), c.cliente),
  IF(g.dtfatura IS NULL, 'P', 'C'), g.dtfatura, g.hrpedido, g.forma, g.moeda, g.nitens, g.dtcancel,
  IF(g.cancelado, 'DESISTENCIA DO CLIENTE', NULL), IF(os, 'S', NULL), IF(g.nrec > 1, 'S', 'N'), '00:00:00', 'N',
  IF(g.dtfatura IS NULL, NULL, g.numped), IF(g.dtfatura IS NULL, NULL, 51 + g.filial),
  IF(g.dtfatura IS NULL, NULL, CONCAT('Código: ', 51 + g.filial, ' Nome Usuário: CAIXA', LPAD(g.filial, 2, '0'), ' ',
    DATE_FORMAT(g.dtfatura, '%d/%m/%Y'), ' ', TIME_FORMAT(SEC_TO_TIME(32400 + g.h MOD 30000), '%H:%i:%s'))),
  IF(g.status = 'F' OR (g.tipo <> 'S' AND g.dtfatura IS NOT NULL), 'S', 'N'), IF(g.cancelado, 'S', 'N')
FROM (
  SELECT ger_pedido.*, tipo = 'S' os, crc32(codcli * 16 + 9) hv,
    ELT(1 + crc32(codcli * 16 + 9) MOD 30, 'GOL|1', 'POLO|1', 'SAVEIRO|1', 'VIRTUS|1', 'T-CROSS|1', 'PALIO|2', 'UNO|2',
      'STRADA|2', 'TORO|2', 'ARGO|2', 'MOBI|2', 'ONIX|3', 'PRISMA|3', 'S10|3', 'TRACKER|3', 'CELTA|3', 'KA|4',
      'FIESTA|4', 'ECOSPORT|4', 'RANGER|4', 'COROLLA|5', 'HILUX|5', 'ETIOS|5', 'CIVIC|6', 'FIT|6', 'HR-V|6', 'HB20|7',
      'CRETA|7', 'SANDERO|8', 'KWID|8') veiculo
  FROM ger_pedido) g
JOIN ger_total t ON t.numped = g.numped
JOIN cadcliente c ON c.codcli = g.codcli
LEFT JOIN cadfunc f ON f.codfunc = g.codfuncdeb;

-- passo: contasreceber contasreceber
-- The orders' rows, then manual receivables (no order; one in ten a supplier's allowance, in its
-- tender and account), in one statement: a second insert into the loaded table would update its
-- many indexes row by row. cxencerrado is the day whose till closing took the row; today's till
-- is still open.
SELECT COALESCE(MAX(codrec), 0) INTO @base FROM ger_rec;
INSERT INTO contasreceber (codrec, numped, codcli, parcela, vlliq, vltotal, vlsubtotal, vldesc, txadministrativa,
  txjuros, dtfaturamento, dtvencimento, dtquitacao, cxencerrado, acertado, avulso, Acerto, moeda, moedaorig, StatusCH,
  tipo, NossoNumero, numcheque, numbanco, numerodocumento, autorizacao, historico, codconta, codbanco, codcaixa,
  codfilial, codusur, nomeusur, codusurbaixa, codfunc, codvendedor, vlcomissao, perccomiss, codsangria, dtfatura,
  comanda)
SELECT r.codrec, r.numped, r.codcli,
  IF(r.pendente, '0', IF(r.dtfatura < '2026-11-30', CONCAT(LPAD(r.k, 2, '0'), '/', LPAD(r.nrec, 2, '0')), r.k)),
  r.valor_c / 100, r.valor_c / 100, r.valor_c / 100, 0, IF(r.pendente, NULL, m.txadministrativa), 0, r.dtfatura,
  r.venc, r.quit, IF(NOT r.pendente AND COALESCE(r.quit, r.dtfatura) < '2026-11-30', COALESCE(r.quit, r.dtfatura), NULL),
  IF(r.pendente, 'N', 'S'), 'N', 'N', IF(r.pendente, NULL, r.moeda), IF(r.pendente, NULL, r.moeda),
  IF(r.moeda = 2 AND NOT r.pendente, IF(r.venc > r.dtfatura, 'CP', 'CA'), NULL), IF(r.pendente, NULL, 'F'),
  IF(r.moeda IN (8, 11) AND NOT r.pendente, CONCAT('1', LPAD(r.codrec, 10, '0')), '0'),
  IF(r.moeda = 2 AND NOT r.pendente, LPAD(r.hr MOD 1000000, 6, '0'), NULL),
  IF(r.moeda = 2 AND NOT r.pendente, ELT(1 + r.hr DIV 7 MOD 5, '001', '237', '341', '104', '033'), NULL),
  IF(r.moeda IN (3, 4, 5, 6) AND NOT r.pendente, LPAD(r.hr DIV 11 MOD 1000000, 6, '0'), NULL),
  IF(r.moeda IN (3, 4, 5, 6) AND NOT r.pendente, LPAD(r.hr DIV 13 MOD 1000000, 6, '0'), NULL), NULL,
  IF(r.quit IS NULL, NULL, 1), IF(r.quit IS NULL, NULL, IF(r.moeda = 1, r.filial, m.codbanco)),
  IF(r.quit IS NULL, NULL, r.filial), r.filial, 51 + r.filial, CONCAT('CAIXA', LPAD(r.filial, 2, '0')),
  IF(r.quit IS NULL, NULL, 51 + r.filial), r.codfuncdeb, r.codfunc, r.com_c / 100, r.perccomiss, 0, r.dtfatura, 0
FROM ger_rec r
LEFT JOIN cadmoeda m ON m.codmoeda = r.moeda
UNION ALL
SELECT @base + seq, 0, codcli, '1', valor / 100, valor / 100, valor / 100, 0, 0, 0, dia, venc, quit,
  IF(COALESCE(quit, dia) < '2026-11-30', COALESCE(quit, dia), NULL), 'S', 'S', 'N', IF(verba, 9, 7), IF(verba, 9, 7),
  NULL, 'F', '0', NULL, NULL, NULL, NULL,
  IF(verba, 'VERBA DE FORNECEDOR',
    CONCAT('LANCAMENTO AVULSO - ', ELT(1 + h MOD 4, 'SALDO ANTERIOR', 'SERVICO DE TERCEIRO', 'ACERTO DE CONTA', 'REEMBOLSO'))),
  IF(verba, 4, 31), IF(quit IS NULL, NULL, 1), IF(quit IS NULL, NULL, 1), 1, 1, 'ADMIN', IF(quit IS NULL, NULL, 1), NULL, NULL, NULL,
  NULL, 0, dia, 0
FROM (
  SELECT x.*, IF(venc <= '2026-11-30' AND h DIV 7 MOD 10 < 9, venc, NULL) quit,
    h DIV 11 MOD 10 = 0 verba
  FROM (
    SELECT seq, crc32(seq * 16 + 1) h,
      2 + crc32(seq * 16 + 2) MOD GREATEST({CLIENTES} - 1, 1) codcli, 1000 + crc32(seq * 16 + 3) MOD 150000 valor,
      '2021-12-01' + INTERVAL (seq - 1) * 1826 DIV {AVULSOS} DAY dia,
      '2021-12-01' + INTERVAL (seq - 1) * 1826 DIV {AVULSOS} + 30 DAY venc
    FROM seq_1_to_{AVULSOS}) x
  ) y;

-- passo: datas
-- Each customer's last visit and first service, each product's last sale.
UPDATE cadcliente c
JOIN (SELECT codcli, MAX(dtpedido) ultimo, MIN(IF(tipo = 'S', dtpedido, NULL)) servico
      FROM ger_pedido GROUP BY codcli) p ON p.codcli = c.codcli
SET c.dtultvisita = p.ultimo, c.dtprimeiroservico = p.servico;
UPDATE cadprod c
JOIN (SELECT i.codprod, MAX(g.dtfatura) ultima FROM ger_item i JOIN ger_pedido g ON g.numped = i.numped
      WHERE g.dtfatura IS NOT NULL GROUP BY i.codprod) v ON v.codprod = c.codprod
SET c.dtultvenda = v.ultima;

-- passo: cadmovimento cadmovimento
-- Till movements: what the tills took in on the invoice day (cash, PIX, debit cards, cheques at
-- sight, deposits, points), the withdrawals and the change supplies, numbered in the order they
-- happened.
INSERT INTO cadmovimento (CodMov, NumDoc, numped, CodSangria, CodAbastecimento, Historico, CodFilial, VlBruto,
  VlDesconto, VlLiquido, CodVendedor, CodRec, CodMoeda, CodCli, Codfornec, Codfunc, DtOperacao, HrOperacao, CodUsur,
  Usuario, EntSai, Tipo)
SELECT ROW_NUMBER() OVER (ORDER BY dt, hr, ordem, chave), numdoc, numped, codsangria, codabastecimento, historico,
  filial, valor, 0, valor, codvendedor, codrec, moeda, codcli, NULL, codfunc, dt, hr, codusur, usuario, entsai, tipo
FROM (
  SELECT codrec numdoc, numped, NULL codsangria, NULL codabastecimento, CONCAT('RECEBIMENTO PEDIDO ', numped) historico,
    filial, valor_c / 100 valor, codfunc codvendedor, codrec, moeda, codcli, NULL codfunc, dtfatura dt,
    SEC_TO_TIME(28800 + hr DIV 17 MOD 36000) hr, 51 + filial codusur, CONCAT('CAIXA', LPAD(filial, 2, '0')) usuario,
    'E' entsai, 'R' tipo, 1 ordem, codrec chave
  FROM ger_rec
  WHERE NOT pendente AND (moeda IN (1, 6, 12, 13, 15) OR (moeda = 2 AND venc <= dtfatura))
  UNION ALL
  SELECT CodSangria, NULL, CodSangria, NULL, Historico, codfilial, Valor, NULL, NULL, 1, NULL, CodFuncCaixa, DtSangria,
    HrSangria, CodUsuario, Usuario, 'S', 'S', 2, CodSangria
  FROM cadsangria
  UNION ALL
  SELECT CodAbastecimento, NULL, NULL, CodAbastecimento, Historico, codfilial, Valor, NULL, NULL, 1, NULL, CodFuncCaixa,
    DtAbastecimento, HrAbastecimento, CodUsuario, Usuario, 'E', 'A', 3, CodAbastecimento
  FROM cadabastecimento
  ) x;

-- passo: fluxocaixa fluxocaixa
-- The cash-flow movements another program writes: money in (sales, receipts) and out (bills,
-- payroll), about a hundred a day over the five years, each tender by its name.
INSERT INTO fluxocaixa (dtmovimento, lancamento, moeda, historico, valor, tipo)
SELECT '2021-12-01' + INTERVAL (seq - 1) * 1826 DIV {FLUXO} DAY, seq,
  ELT(1 + h MOD 6, 'DINHEIRO', 'CHEQUE', 'CARTAO DE CREDITO VISA', 'CARTAO DE DEBITO', 'BOLETO BANCARIO', 'PIX'),
  IF(h DIV 7 MOD 10 < 7, CONCAT('RECEBIMENTO LANCAMENTO ', seq), CONCAT('PAGAMENTO LANCAMENTO ', seq)),
  IF(h DIV 7 MOD 10 < 7, 1, -1) * (500 + CAST(h DIV 70 MOD 150000 AS SIGNED)) / 100, IF(h DIV 7 MOD 10 < 7, 'E', 'S')
FROM (SELECT seq, crc32(seq * 16 + 9) h FROM seq_1_to_{FLUXO}) x;

-- passo: credcli credcli
-- Customer credits: what a plan paid over its order's total, kept for the customer and spent on
-- the next order the customer was invoiced (a few have none yet). The closing of the credit's day
-- copied it into the extract and marked it "S"; today's wait for the open till's.
INSERT INTO credcli (CodCred, NumPedOrig, NumPedDest, codcli, valor, codusuario, usuario, dtlancamento, hrlancamento,
  DtBaixaCredito, UsuarioBaixaCredito, CodUsuarioBaixaCredito, cxencerrado)
SELECT ROW_NUMBER() OVER (ORDER BY c.numped), c.numped, d.numped, c.codcli, c.valor / 100, 51 + c.CodFilial,
  CONCAT('CAIXA', LPAD(c.CodFilial, 2, '0')), c.dtfatura, c.hr, d.dtfatura,
  IF(d.numped IS NULL, NULL, CONCAT('CAIXA', LPAD(d.CodFilial, 2, '0'))), IF(d.numped IS NULL, NULL, 51 + d.CodFilial),
  IF(c.dtfatura < '2026-11-30', 'S', 'N')
FROM (
  SELECT p.numped, p.codcli, p.CodFilial, p.dtfatura, SEC_TO_TIME(28800 + x.h DIV 7 MOD 36000) hr,
    100 + x.h DIV 70 MOD 19900 valor,
    (SELECT MIN(n.numped) FROM pedido n WHERE n.codcli = p.codcli AND n.numped > p.numped AND n.dtfatura IS NOT NULL) prox
  FROM (
    SELECT crc32(seq * 16 + 1) h,
      1 + (seq - 1) * ({PEDIDOS} DIV {CREDITOS}) + crc32(seq * 16 + 2) MOD ({PEDIDOS} DIV {CREDITOS}) numped
    FROM seq_1_to_{CREDITOS}) x
  JOIN pedido p ON p.numped = x.numped
  WHERE p.dtfatura IS NOT NULL AND p.codcli <> 1 AND p.tipopedido = 'I'
  ) c
LEFT JOIN pedido d ON d.numped = c.prox AND d.dtfatura >= c.dtfatura;

-- passo: extratocaixa extratocaixa
-- The extract every closed day's till closing wrote, branch by branch: withdrawals, credits, paid
-- payables, supplies and the receipts it stamped (each numbered receivable of an order, on the day
-- whose closing took it). Each closing of a day and branch has one time, between 18:00 and 19:00,
-- which its audit rows (portador) carry as well. The keys follow each kind's own order, as a
-- closing writes them; numbering the whole set by day in one sort took twice as long.
INSERT INTO extratocaixa (DtLancamento, HrLancamento, dtmov, tipo, Valor, Historico, CodFilial, codusuario, usuario,
  codbanco, codconta, codsangria, hrsangria, CodAbastecimento, hrabastecimento, coddebito, Codmoeda, Codfornec, CodFunc,
  dtvencimento, codcred, hrcredito, codcli, CodRec, numped, parcela)
SELECT dia, SEC_TO_TIME(64800 + crc32(TO_DAYS(dia) * 8 + filial) MOD 3600), dtmov, tipo, valor, historico, filial,
  codusuario, usuario, codbanco, codconta, codsangria, hrsangria, codabastecimento, hrabastecimento, coddebito, codmoeda,
  codfornec, codfunc, dtvencimento, codcred, hrcredito, codcli, codrec, numped, parcela
FROM (
  SELECT DtEncerramentoCaixa dia, codfilial filial, DtSangria dtmov, 'D' tipo, Valor valor,
    Historico historico, CodUsuario codusuario, Usuario usuario, CodCaixa codbanco, COALESCE(CodConta, 0) codconta,
    CodSangria codsangria, TIME_FORMAT(HrSangria, '%H:%i:00') hrsangria, NULL codabastecimento, NULL hrabastecimento,
    NULL coddebito, NULL codmoeda, NULL codfornec, NULL codfunc, NULL dtvencimento, NULL codcred, NULL hrcredito,
    NULL codcli, NULL codrec, NULL numped, NULL parcela
  FROM cadsangria WHERE DtEncerramentoCaixa IS NOT NULL
  UNION ALL
  SELECT c.dtlancamento, p.CodFilial, c.dtlancamento, 'C', c.valor, '', c.codusuario, c.usuario, NULL,
    NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, c.CodCred, c.hrlancamento, c.codcli, NULL, NULL, NULL
  FROM credcli c JOIN pedido p ON p.numped = c.NumPedOrig WHERE c.cxencerrado = 'S'
  UNION ALL
  SELECT cxencerrado, codfilial, dtpagamento, 'D', valor, historico, codusur, nomeusur, codbanco, codconta,
    NULL, NULL, NULL, NULL, coddebito, moeda, codfornec, codfunc, dtvencimento, NULL, NULL, NULL, NULL, NULL, NULL
  FROM contaspagar WHERE cxencerrado IS NOT NULL
  UNION ALL
  SELECT DtEncerramentoCaixa, codfilial, DtAbastecimento, 'C', Valor, Historico, CodUsuario,
    Usuario, CodCaixa, CodConta, NULL, NULL, CodAbastecimento, TIME_FORMAT(HrAbastecimento, '%H:%i:00'), NULL, NULL,
    NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL
  FROM cadabastecimento WHERE DtEncerramentoCaixa IS NOT NULL
  UNION ALL
  SELECT cxencerrado, codfilial, dtfaturamento, 'C', vlliq, COALESCE(historico, ''), 51 + codfilial,
    CONCAT('CAIXA', LPAD(codfilial, 2, '0')), codbanco, NULL, NULL, NULL, NULL, NULL, NULL, moeda, NULL,
    COALESCE(codfunc, 0), dtvencimento, NULL, NULL, codcli, codrec, numped, parcela
  FROM contasreceber WHERE cxencerrado IS NOT NULL AND avulso <> 'S' AND parcela <> '0'
  ) x;

-- passo: portador portador
-- The receivables' audit trail: each receipt's closing (as the extract has it), each note, bank
-- slip, booklet, bordereau and current-account row settled at the desk, and each manual
-- receivable as it was typed; the keys in that order.
INSERT INTO portador (DtPorte, HrPorte, CodFunc, Historico, CodUsuario, Usuario, CodRec)
SELECT dia, hora, codfunc, CONCAT(texto, DATE_FORMAT(dia, '%d/%m/%Y'), ' às ', TIME_FORMAT(hora, '%H:%i:%s'), ' por ', usuario),
  codusuario, usuario, codrec
FROM (
  SELECT cxencerrado dia, SEC_TO_TIME(64800 + crc32(TO_DAYS(cxencerrado) * 8 + codfilial) MOD 3600) hora,
    130 + codfilial codfunc, 'Fechamento de caixa dia ' texto, 51 + codfilial codusuario,
    CONCAT('CAIXA', LPAD(codfilial, 2, '0')) usuario, codrec
  FROM contasreceber WHERE cxencerrado IS NOT NULL AND avulso <> 'S' AND parcela <> '0'
  UNION ALL
  SELECT dtquitacao, SEC_TO_TIME(28800 + crc32(codrec * 16 + 7) MOD 36000), 130 + codfilial,
    'Recebimento Total de Contas a Receber no dia ', 51 + codfilial, CONCAT('CAIXA', LPAD(codfilial, 2, '0')), codrec
  FROM contasreceber WHERE dtquitacao IS NOT NULL AND avulso <> 'S' AND moeda IN (7, 8, 10, 11, 16)
  UNION ALL
  SELECT dtfaturamento, SEC_TO_TIME(28800 + crc32(codrec * 16 + 7) MOD 36000), 0,
    'Inserção de Contas a Receber Avulsa dia ', 1, 'ADMIN', codrec
  FROM contasreceber WHERE avulso = 'S'
  ) x;

-- passo: limpeza
DROP TABLE ger_rec, ger_total, ger_item, ger_pedido;
DROP FUNCTION gd_cpf;
DROP FUNCTION gd_cnpj;
DROP FUNCTION gd_ean;
DROP FUNCTION gd_nome;
DROP FUNCTION gd_rua;
DROP FUNCTION gd_bairro;
