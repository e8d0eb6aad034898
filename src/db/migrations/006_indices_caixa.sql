-- Indexes of the cashier's lists and of the position of the open till; running it again changes
-- nothing. Written without IF NOT EXISTS so MySQL takes it as well as MariaDB.

-- The cashier's order list: a branch's orders not yet invoiced.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_codfilial_dtfatura ON pedido (CodFilial, dtfatura)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedido' AND INDEX_NAME = 'ix_codfilial_dtfatura');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;

-- The cashier's pending list and totals: the few rows still waiting for an installment plan.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_acertado_codfilial ON contasreceber (acertado, codfilial)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber' AND INDEX_NAME = 'ix_acertado_codfilial');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;

-- The payments of the open till listed by the closing mail.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_cxencerrado_dtpagamento ON contaspagar (cxencerrado, dtpagamento)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contaspagar' AND INDEX_NAME = 'ix_cxencerrado_dtpagamento');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;

-- The payroll expenses of a branch's open till.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_codfilial_dtencerramentocaixa ON contaspagar (codfilial, dtencerramentocaixa)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contaspagar' AND INDEX_NAME = 'ix_codfilial_dtencerramentocaixa');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
