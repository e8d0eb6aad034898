-- Seven rights of a profile had no box in the profile window, so most profiles hold them empty,
-- and a right left empty was taken as granted by some checks and as refused by others. Every
-- check now grants a right by "S" alone: each right that holds neither "S" nor "N" gets what its
-- checks made of it, so the shop keeps what it had and the profile window shows it. One
-- statement; running it again changes nothing.
-- Granted unless "N": the discount on a late title's interest, the release of an order for
-- picking, the till printout. Refused unless "S": deleting a withdrawal or a supply, moving an
-- order to another customer, and the transfer of goods (whose replenishment list opened unless
-- "N", but whose transfer asked for "S": the write stays refused).
UPDATE cadperfil SET
  AlteraJuros = IF(BINARY IFNULL(AlteraJuros, '') IN ('S', 'N'), AlteraJuros, 'S'),
  liberaseparacao = IF(BINARY IFNULL(liberaseparacao, '') IN ('S', 'N'), liberaseparacao, 'S'),
  ImpCaixa = IF(BINARY IFNULL(ImpCaixa, '') IN ('S', 'N'), ImpCaixa, 'S'),
  CancelaSangria = IF(BINARY IFNULL(CancelaSangria, '') IN ('S', 'N'), CancelaSangria, 'N'),
  CancelaAbastecimento = IF(BINARY IFNULL(CancelaAbastecimento, '') IN ('S', 'N'), CancelaAbastecimento, 'N'),
  OpTrasnfMercadoria = IF(BINARY IFNULL(OpTrasnfMercadoria, '') IN ('S', 'N'), OpTrasnfMercadoria, 'N'),
  OpAlteraCliente = IF(BINARY IFNULL(OpAlteraCliente, '') IN ('S', 'N'), OpAlteraCliente, 'N');
