-- A user's right to delete items of an order opened from the desk was refused only on "N", so a
-- user row from before the user window (NULL or blank) could delete. Every right is now granted
-- by "S" alone: a value that is neither "S" nor "N" gets "S", what the check made of it, and the
-- user window shows it. One statement; running it again changes nothing.
UPDATE cadusuario SET
  ExcluiItemPedido = IF(BINARY IFNULL(ExcluiItemPedido, '') IN ('S', 'N'), ExcluiItemPedido, 'S');
