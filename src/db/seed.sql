-- First company, profile, user, cash account and cash tender of a new installation, with the
-- accounts and tenders the cashier, the installment plan and the till closing post to, the walk-in
-- customer and an employee for ADMIN, so the first day runs from the first service order to the
-- closed till. The run script sets @senha_admin (the stored form of the password chosen at set-up)
-- first.

INSERT INTO cadempresa (codempresa, fantasia) VALUES (1, 'MINHA OFICINA');

INSERT INTO cadbanco (codbanco, banco) VALUES (1, 'CAIXA');

INSERT INTO cadmoeda (codmoeda, moeda, tipo, txadministrativa, prazo, parcela, codbanco)
VALUES (1, 'DINHEIRO', 'D', 0, 0, 'N', 1);

INSERT INTO cadmoeda (codmoeda, moeda, tipo, txadministrativa, prazo, parcela)
VALUES (2, 'VERBA DE FORNECEDORES', 'VB', 0, 0, 'N');

-- A current-account customer's sale is a debit to collect later, as a promissory note is; every
-- plan looks for a bordereau tender when it ends.
INSERT INTO cadmoeda (codmoeda, moeda, tipo, txadministrativa, prazo, parcela)
VALUES (3, 'CONTA CORRENTE', 'PR', 0, 0, 'N'), (4, 'BORDERÔ', 'BD', 0, 0, 'N');

-- Revenue accounts (not expenses) of the goods sold and of the suppliers' allowances, and the
-- expense of the loyalty points customers spend, which the till closing owes the points' supplier.
INSERT INTO cadgrupoconta (codgrupoconta, descricao) VALUES (1, 'RECEITAS'), (2, 'DESPESAS');
INSERT INTO cadcontagerencial (codconta, codgrupoconta, descricao, despesa)
VALUES (1, 1, 'VENDA DE MERCADORIAS', 'N'), (2, 1, 'VERBA DE FORNECEDORES', 'N'),
  (3, 2, 'APROVEITAMENTO DE PONTOS', 'S');

-- The payment terms a new service order takes (code 1) and its printouts name.
INSERT INTO cadformapagamento (CodForma, Descricao) VALUES (1, 'À VISTA');

-- The walk-in customer: the service-order editor keeps code 1 for it, so the first customer the
-- shop registers gets code 2.
INSERT INTO cadcliente (codcli, cliente, tipofj, tipovenda, ContaCorrente, dtcadastro, codpais, pais,
  ClienteExterior, captacao)
VALUES (1, 'CONSUMIDOR', 'F', 'V', 'N', CURRENT_DATE, 1058, 'BRASIL', 'N', 'OUTROS');

-- ADMIN's employee, who closes the till, can be chosen as the technician of an order, and gives
-- and takes the till's withdrawals and supplies (their windows list only employees marked so).
INSERT INTO cadfunc (codfunc, nome, ativo, recebecomissao, tpcomissao, comissaoespecial, dtcadastro, sangria,
  abastecimento)
VALUES (1, 'ADMINISTRADOR', 'S', 'S', 'P', 0, CURRENT_DATE, 'S', 'S');

-- The till "CAIXA" is the treasury account: the desk settles into it, and the cashier's position
-- and closing count the bills it paid, also after the shop registers its banks. The other accounts,
-- banks and tenders are left for the administrator to fill in.
INSERT INTO cadparametos (CodParametos, CodFilial, codempresa, contavendamerc, contaverbafornec, moedadinheiro,
  moedaverba, MoedaContaCorrente, ContaCRM, CodCliConsumidor, CodDAV, CodCaixaTesouraria)
VALUES (1, 1, 1, 1, 2, 1, 2, 3, 3, 1, 0, 1);

INSERT INTO paramgerais (CodFilial, ImpCaixaTermica, ImpSeparacao, UsaChassi, LeberarParcelamento,
  MetaPorDataDeFaturamento, modDtQuitacao, editDtVenda, ValeFechamento)
VALUES (1, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N');

-- Every right of the profile is granted.
INSERT INTO cadperfil SET codperfil = 1, perfil = 'ADMINISTRADOR',
  cadclient = 'S', cadfuncionario = 'S', cadempresa = 'S', cadproduto = 'S', caddepartamento = 'S',
  cadforncedor = 'S', cadgrupoconta = 'S', cadcontagerencial = 'S', cadusuario = 'S',
  cadmoedas = 'S', opcancped = 'S', opincvale = 'S', opvendas = 'S', opinvale = 'S',
  opbaixavale = 'S', opcalculocustos = 'S', opcaixa = 'S', opconsultcomissao = 'S',
  opcontrolecartoes = 'S', oprecebimentos = 'S', opinccontaspagar = 'S', relaniversario = 'S',
  relclientessemmovimentacao = 'S', relcontaspagas = 'S', relcontaspagar = 'S', relreccaixa = 'S',
  reltitliq = 'S', relprecos = 'S', anresultado = 'S', anhiscliente = 'S', anabccli = 'S',
  anabcprod = 'S', ancomissao = 'S', anvendas = 'S', aninadim = 'S', anhistcli = 'S',
  cadperfil = 'S', oppedidos = 'S', anestoque = 'S', cadbanco = 'S', cadagenda = 'S',
  reltpvenda = 'S', cadcurso = 'S', cadparametro = 'S', anprojvendas = 'S', opgercarne = 'S',
  anacrescmensal = 'S', oposparticular = 'S', cadcidade = 'S', CadMarcas = 'S', cadaparelho = 'S',
  opprocos = 'S', mensagensfinanc = 'S', relfuxocaixa = 'S', oprecavulso = 'S',
  opcontrolpecas = 'S', cadcfop = 'S', opextrproduto = 'S', opbaixacontaspagar = 'S',
  oppedfunc = 'S', anestatiticas = 'S', opbaixaverba = 'S', RelTituloEmAberto = 'S',
  OpLancamentoAvulsoContasReceber = 'S', AlteraJuros = 'S', OpAlteraCliente = 'S',
  OpTrasnfMercadoria = 'S', liberaseparacao = 'S', CancelaAbastecimento = 'S', CancelaSangria = 'S',
  ImpCaixa = 'S';

INSERT INTO cadusuario (codusur, login, senha, perfil, status, codcaixa, codfunc,
  ExcluiItemPedido, ControleCarrossel, LiberaPreco, FechaCaixa)
VALUES (1, 'ADMIN', @senha_admin, 1, 'S', 1, 1, 'S', 'S', 'S', 'S');
