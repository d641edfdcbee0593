-- reply: object
SELECT date('now', 'localtime') AS sysDate, time('now', 'localtime') AS sysTime;
