# A downloaded chart of song 1001 with every note at one moment, a few rows past the chart row
# bound (GameData::kMaxChartRows): one-character rows, as a broken or hostile download can hold.
set(bound 20000)
math(EXPR rows "${bound} + 5")
string(REPEAT "0\n" ${rows} body)
file(WRITE ${WRITABLE}/resources/data/1001.csv "index\n${body}")
