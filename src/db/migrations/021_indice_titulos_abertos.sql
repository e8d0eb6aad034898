-- The open titles' lists (overdue titles, open titles of a period, the receivables desk and its
-- printed listings): the open titles are a tenth of a ledger of years, spread over every page of
-- it, so the index carries every column those lists show and they read its open range alone, by
-- due date. Running it again changes nothing. Written without IF NOT EXISTS so MySQL takes it as
-- well as MariaDB.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_dtquitacao_lista ON contasreceber (dtquitacao, dtvencimento, codrec, moeda, codcli, vlliq, parcela, avulso, cxencerrado, dtfaturamento, numped, codbanco, CodVendedor, NossoNumero, historico)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber' AND INDEX_NAME = 'ix_dtquitacao_lista');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
