print("failing_mod body runs")
1 / 0
