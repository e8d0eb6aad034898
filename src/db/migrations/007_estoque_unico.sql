-- One stock row per branch and product. Two workstations could each make the row a product
-- lacked, and every stock move then changed both. Each such pair of rows becomes its first row
-- holding the sum of their quantities (what every reader that adds the rows saw), and then a
-- unique key makes a second row impossible. Running it again changes nothing.

-- Both run only while the unique key is missing: a database that has it holds no such pair, and
-- each of them reads, and locks, the whole table. They stand or fall together: cut between them,
-- a second run would add the pair's quantities again.
START TRANSACTION;

SET @junta = (SELECT IF(COUNT(*) = 0,
  'UPDATE estoquef e
   JOIN (SELECT MIN(codestfil) primeira, SUM(qt) soma FROM estoquef
         WHERE codfilial IS NOT NULL AND codprod IS NOT NULL
         GROUP BY codfilial, codprod HAVING COUNT(*) > 1) d ON d.primeira = e.codestfil
   SET e.qt = d.soma', 'DO 0')
              FROM information_schema.STATISTICS
              WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'estoquef' AND INDEX_NAME = 'ux_codprod_codfilial');
PREPARE junta FROM @junta;
EXECUTE junta;
DEALLOCATE PREPARE junta;

SET @apaga = (SELECT IF(COUNT(*) = 0,
  'DELETE e FROM estoquef e
   JOIN (SELECT codfilial, codprod, MIN(codestfil) primeira FROM estoquef
         WHERE codfilial IS NOT NULL AND codprod IS NOT NULL
         GROUP BY codfilial, codprod HAVING COUNT(*) > 1) d
     ON d.codfilial = e.codfilial AND d.codprod = e.codprod AND e.codestfil <> d.primeira', 'DO 0')
              FROM information_schema.STATISTICS
              WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'estoquef' AND INDEX_NAME = 'ux_codprod_codfilial');
PREPARE apaga FROM @apaga;
EXECUTE apaga;
DEALLOCATE PREPARE apaga;

COMMIT;

-- The unique key takes the place of the plain one on the same columns.
SET @ix = (SELECT IF(COUNT(*) = 0, 'ALTER TABLE estoquef ADD UNIQUE KEY ux_codprod_codfilial (codprod, codfilial)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'estoquef' AND INDEX_NAME = 'ux_codprod_codfilial');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;

SET @ix = (SELECT IF(COUNT(*) = 0, 'DO 0', 'ALTER TABLE estoquef DROP KEY ix_codprod_codfilial')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'estoquef' AND INDEX_NAME = 'ix_codprod_codfilial');
PREPARE tira FROM @ix;
EXECUTE tira;
DEALLOCATE PREPARE tira;
