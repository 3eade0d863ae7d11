import bisect, configparser, difflib, fractions, heapq, io, ipaddress, statistics, textwrap
data = [2.5, 3.1, 4.7, 1.2, 9.9, 3.1]
print(statistics.mean(data), statistics.median(data), statistics.mode(data), statistics.stdev(data), statistics.pvariance(data))
print(statistics.quantiles(data, n=4), statistics.fmean(data), statistics.geometric_mean([1, 2, 4]), statistics.harmonic_mean([1, 2, 4]))
F = fractions.Fraction
print(F(3, 4) + F(1, 6), F("2/8"), F(0.5), F(1, 3) ** 2, F(7, 3).limit_denominator(2), float(F(1, 8)), round(F(7, 2)))
a = "one\ntwo\nthree\nfour\n".splitlines(True)
b = "one\n2\nthree\nfour\nfive\n".splitlines(True)
print("".join(difflib.unified_diff(a, b, "a.txt", "b.txt")))
print(difflib.SequenceMatcher(None, "abcd", "bcde").ratio(), difflib.get_close_matches("appel", ["ape", "apple", "peach"]))
t = "The quick brown fox jumps over the lazy dog. " * 3
print(textwrap.fill(t, 30))
print(textwrap.dedent("    a\n      b\n"), textwrap.shorten(t, 40), textwrap.indent("x\ny", "> "))
cp = configparser.ConfigParser()
cp.read_string("[DEFAULT]\nbase = /srv\n[app]\npath = %(base)s/app\nport = 8080\ndebug = yes\n")
print(cp.sections(), cp["app"]["path"], cp.getint("app", "port"), cp.getboolean("app", "debug"), dict(cp["app"]))
out = io.StringIO(); cp.write(out); print(out.getvalue())
n = ipaddress.ip_network("192.168.1.0/24")
print(n.num_addresses, n.netmask, ipaddress.ip_address("192.168.1.7") in n, list(n.subnets(new_prefix=26))[:2])
print(ipaddress.ip_address("::1"), ipaddress.IPv6Address("2001:db8::1").exploded, ipaddress.ip_interface("10.0.0.5/8").network)
h = [5, 1, 8, 3, 9, 2]
heapq.heapify(h); heapq.heappush(h, 0)
print([heapq.heappop(h) for _ in range(3)], heapq.nlargest(2, [4, 7, 1]), heapq.nsmallest(2, [4, 7, 1]), list(heapq.merge([1, 4], [2, 3])))
s = [1, 3, 3, 5, 8]
print(bisect.bisect_left(s, 3), bisect.bisect_right(s, 3), bisect.bisect(s, 4)); bisect.insort(s, 4); print(s)
