#!/usr/bin/env python3
"""Generates the simulated broker's default data and the default address list.

Writes Lanterm/data/api/kpl/sim/broker.json (UTF-8 JSON) and
Lanterm/data/addr/address.ini (GBK, CRLF). Deterministic: the same run gives
the same files. Demo passwords live only here and in Platform/kpl/README.md;
the JSON keeps salted SHA-256 hashes.

Usage: python3 tools/gen/kpl_sim_broker.py [repo root]
"""
import hashlib
import json
import math
import os
import random
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
rnd = random.Random(20240101)

FRONTS = [
    # address, kind, node id, list name, account kind, environment
    ("tcp://127.0.0.1:17001", "td", "1001", "普通交易主站", 1, 1),
    ("tcp://127.0.0.1:17002", "td", "1002", "普通交易备站", 1, 1),
    ("tcp://127.0.0.1:17101", "td", "2001", "两融交易主站", 2, 1),
    ("tcp://127.0.0.1:17201", "td", "3001", "期权模拟交易", 3, 2),
    ("tcp://127.0.0.1:17011", "td", "1901", "普通模拟交易", 1, 2),
    ("tcp://127.0.0.1:17111", "td", "2901", "两融模拟交易", 2, 2),
    ("tcp://127.0.0.1:17501", "md", "5001", "行情主站", 1, 1),
    ("tcp://127.0.0.1:17511", "md", "5901", "模拟行情", 1, 2),
    ("tcp://127.0.0.1:17601", "va", "", "增值查询", 1, 1),
    ("tcp://127.0.0.1:17701", "emd", "7001", "上海增强行情", 1, 1),
    ("tcp://127.0.0.1:17702", "emd", "7002", "深圳增强行情", 1, 1),
]

PREFIX = "华中江海东金新远瑞恒天宏安泰鼎盛长信联嘉"
INDUSTRY = ["科技", "医药", "银行", "能源", "电子", "制造", "材料", "传媒", "地产", "食品",
            "证券", "汽车", "化工", "电力", "通信", "软件", "机械", "物流"]


def name(i, suffix=""):
    a = PREFIX[i % len(PREFIX)]
    b = PREFIX[(i * 7 + 3) % len(PREFIX)]
    return a + b + INDUSTRY[(i * 5) % len(INDUSTRY)] + suffix


def price(lo, hi, tick):
    p = rnd.uniform(lo, hi)
    return round(round(p / tick) * tick, 4)


secs = []


def add(id_, ex, nm, product, type_, market, unit, tick, lot, pre, pct=0.10, status=0, mx=1000000):
    secs.append({"id": id_, "ex": ex, "name": nm, "product": product, "type": type_, "market": market,
                 "unit": unit, "tick": tick, "lot": lot, "preClose": pre, "limitPct": pct,
                 "status": status, "max": mx})


for i in range(80):   # Shanghai main board
    add("60%04d" % (i * 7 + 1), "1", name(i), "1", "a", "1", "1", 0.01, 100, price(3, 80, 0.01))
for i in range(30):   # Shanghai STAR market
    st = 0x2000000 if i % 5 == 0 else (0x4000000 if i % 7 == 0 else 0)
    add("688%03d" % (i * 3 + 1), "1", name(i + 80), "i", "*", "1", "1", 0.01, 200,
        price(10, 200, 0.01), 0.20, st, 100000)
for i in range(70):   # Shenzhen main board
    add("00%04d" % (i * 9 + 1), "2", name(i + 110), "7", "B", "2", "1", 0.01, 100, price(3, 60, 0.01))
for i in range(30):   # ChiNext
    add("300%03d" % (i * 11 + 1), "2", name(i + 180), "7", "I", "2", "1", 0.01, 100,
        price(8, 120, 0.01), 0.20, 0, 300000)
for i in range(12):   # Beijing
    add("83%04d" % (i * 13 + 1), "4", name(i + 210), "j", "[", "a", "1", 0.01, 100,
        price(5, 40, 0.01), 0.30)
for i in range(15):   # ETFs
    add("510%03d" % (i * 10 + 50), "1", name(i + 230, "ETF"), "3", "b", "1", "2", 0.001, 100, price(1, 6, 0.001))
    add("159%03d" % (i * 10 + 901 - 900), "2", name(i + 250, "ETF"), "9", "N", "2", "2", 0.001, 100, price(0.8, 4, 0.001))
for i in range(12):   # bonds
    add("019%03d" % (i + 601), "1", "国债%02d%02d" % (20 + i % 5, i + 1), "4", "f", "1", "3", 0.001, 10,
        price(98, 103, 0.001), 0.10)
    add("110%03d" % (i * 3 + 43), "1", name(i + 270, "转债"), "4", "i", "1", "3", 0.001, 10,
        price(100, 160, 0.001), 0.20)
    add("123%03d" % (i * 5 + 100), "2", name(i + 290, "转债"), "a", "G", "2", "3", 0.001, 10,
        price(100, 150, 0.001), 0.20)
for d in (1, 2, 3, 4, 7, 14):   # repos
    add("2040%02d" % d, "1", "GC%03d" % d, "6", "p", "1", "3", 0.005, 1000, price(1.5, 3.5, 0.005), 10.0)
    add("1318%02d" % (d + 9), "2", "R-%03d" % d, "c", "U", "2", "3", 0.005, 10, price(1.5, 3.5, 0.005), 10.0)
for i in range(12):   # Hong Kong connect, under both exchange codes
    hk_id = "0%04d" % (i * 37 + 5)
    pre = price(2, 300, 0.01)
    add(hk_id, "1", name(i + 320, "(港)"), "k", "&", "9", "1", 0.01, 500, pre, 100.0)
    add(hk_id, "2", name(i + 320, "(港)"), "d", "y", "8", "1", 0.01, 500, pre, 100.0)

# The stock options on 510050: strikes every 0.25 around its close, two
# expiries, premiums at or above their intrinsic value by a normal model at 20%
# a year of the underlying (the simulated market moves them with it the same
# way), limits as the exchange sets them from the underlying's close.
UNDERLYING = next(s for s in secs if s["id"] == "510050")
SPOT = UNDERLYING["preClose"]
OPTION_TICK = 0.0001
VOLATILITY = 0.20


def normal_premium(call, strike, years):
    spread = VOLATILITY * SPOT * math.sqrt(years)
    m = (SPOT - strike) if call else (strike - SPOT)
    d = m / spread
    value = m * 0.5 * math.erfc(-d / math.sqrt(2)) + spread * math.exp(-d * d / 2) / math.sqrt(2 * math.pi)
    # On the tick, and never below the intrinsic value.
    return max(math.ceil(round(max(m, 0.0) / OPTION_TICK, 6)) * OPTION_TICK,
               round(round(value / OPTION_TICK) * OPTION_TICK, 4), OPTION_TICK)


def option_limits(call, strike, pre):
    # The rise covers the underlying's own 10% on the contract; the fall is
    # 10% of the underlying, at least a tick above nothing.
    base = strike if not call else SPOT
    other = (2 * SPOT - strike) if call else (2 * strike - SPOT)
    rise = max(base * 0.005, min(other, SPOT) * 0.10)
    fall = SPOT * 0.10
    return round(pre + rise, 4), round(max(OPTION_TICK, pre - fall), 4)


options = []
centre = round(SPOT / 0.25) * 0.25
for i, strike in enumerate([round(centre + 0.25 * (n - 3), 2) for n in range(8)]):
    for j, (opt_type, sec_type, word) in enumerate([("1", "3", "购"), ("2", "4", "沽")]):
        for k, (month, expire, years) in enumerate([("3月", "20270324", 0.25), ("6月", "20270623", 0.5)]):
            pre = round(normal_premium(opt_type == "1", strike, years), 4)
            upper, lower = option_limits(opt_type == "1", strike, pre)
            options.append({"id": "1000%04d" % (i * 4 + j * 2 + k + 1), "ex": "1",
                            "name": "50ETF%s%s%d" % (word, month, round(strike * 1000)),
                            "product": "d", "type": sec_type, "market": "1", "unit": "3",
                            "tick": OPTION_TICK, "lot": 1, "preClose": pre,
                            "upper": upper, "lower": lower,
                            "underlying": "510050", "optType": opt_type, "strike": strike,
                            "multiplier": 10000, "expire": expire, "max": 100})


def salted(pw):
    salt = "%016x" % rnd.getrandbits(64)
    return salt, hashlib.sha256((salt + pw).encode()).hexdigest()


def shareholders(base, hk=False):
    out = [{"ex": "1", "id": "A%09d" % base, "market": "1"},
           {"ex": "2", "id": "01%08d" % base, "market": "2"},
           {"ex": "4", "id": "02%08d" % base, "market": "a"}]
    if hk:
        out.append({"ex": "1", "id": "A%09d" % base, "market": "9", "main": False})
        out.append({"ex": "2", "id": "01%08d" % base, "market": "8", "main": False})
    return out


# user id, password, kind, name, node ids, money
USERS = [
    ("100001", "111111", 1, "张一", ["1001", "1002", "1901"], 2000000),
    ("100002", "222222", 1, "李二", ["1001", "1901"], 500000),
    ("200001", "333333", 2, "王三", ["2001", "2901"], 1000000),
    ("300001", "444444", 3, "赵四", ["3001"], 800000),
]
accounts = []
for n, (uid, pw, kind, nm, nodes, money) in enumerate(USERS):
    salt, h = salted(pw)
    acc = {"userId": uid, "salt": salt, "passwordHash": h, "kind": kind, "investorId": uid,
           "name": nm, "fundAccount": "8" + uid, "department": "0001", "nodeIds": nodes,
           "shareholders": shareholders(int(uid) * 10 + n, hk=(kind == 1)),
           "funds": {"available": money}, "positions": [],
           # The bank password of transfers; the demo accounts use the login password.
           "bank": {"passwordHash": h}}
    if kind in (1, 2):
        picks = [s for s in secs if s["product"] in ("1", "7", "3", "9")]
        for s in rnd.sample(picks, 6):
            acc["positions"].append({"id": s["id"], "ex": s["ex"], "volume": 100 * rnd.randint(5, 50),
                                     "cost": round(s["preClose"] * rnd.uniform(0.85, 1.1), 3)})
    if kind == 2:
        acc["credit"] = {"cashQuota": 800000, "stockQuota": 400000, "debts": [
            {"id": secs[3]["id"], "ex": secs[3]["ex"], "type": "0", "amount": 52000.0, "volume": 2000,
             "price": 26.0, "openDate": "20261105", "endDate": "20270505", "interest": 118.6},
            {"id": secs[120]["id"], "ex": secs[120]["ex"], "type": "1", "amount": 18000.0, "volume": 1000,
             "price": 18.0, "openDate": "20261110", "endDate": "20270510", "interest": 51.2}]}
    if kind == 3:
        acc["positions"].append({"id": options[0]["id"], "ex": "1", "volume": 10, "cost": options[0]["preClose"]})
        acc["positions"].append({"id": options[5]["id"], "ex": "1", "volume": 5,
                                 "cost": options[5]["preClose"], "side": "S"})
    accounts.append(acc)

eligible = []
for s in secs:
    if s["product"] in ("1", "7", "i", "3", "9") and rnd.random() < 0.35:
        eligible.append({"id": s["id"], "ex": s["ex"], "financing": True,
                         "shortSelling": rnd.random() < 0.6, "collateralRatio": 0.7 if s["product"] in ("1", "7", "i") else 0.9,
                         "financingRatio": 1.0, "shortRatio": 1.0, "positionQuota": 100 * rnd.randint(100, 2000)})

etfs = [s for s in secs if s["type"] in ("b", "N")][:6]
stocks = [s for s in secs if s["product"] in ("1", "7")]
reference = {
    "ipo": [{"ex": "1", "id": "732%03d" % i, "name": name(i + 400, "申购"), "underlying": "60%04d" % (9000 + i),
             "underlyingName": name(i + 400), "product": "1", "type": "a", "issueMode": "0", "min": 500,
             "max": 12000, "unit": 500, "price": price(5, 40, 0.01), "date": "today"} for i in range(3)]
    + [{"ex": "2", "id": "00%04d" % (9100 + i), "name": name(i + 410, "申购"), "underlying": "00%04d" % (9100 + i),
        "underlyingName": name(i + 410), "product": "7", "type": "B", "issueMode": "0", "min": 500, "max": 9500,
        "unit": 500, "price": price(5, 40, 0.01), "date": "today", "status": 0x2000000} for i in range(2)]
    + [{"ex": "4", "id": "889%03d" % 1, "name": name(420, "申购"), "underlying": "83%04d" % 9901,
        "underlyingName": name(420), "product": "j", "type": "[", "issueMode": "3", "min": 100, "max": 50000,
        "unit": 100, "price": 8.8, "date": "today"}],
    "rational": [{"ex": "1", "id": "700%03d" % (i + 1), "name": name(i + 430, "配股"), "underlying": stocks[i]["id"],
                  "underlyingName": stocks[i]["name"],
                  "product": "1", "type": "a", "price": round(stocks[i]["preClose"] * 0.7, 2), "min": 1,
                  "max": 100000, "unit": 1, "begin": "20270110", "end": "20270125"} for i in range(2)],
    "bondConversion": [{"ex": "1", "id": "191%03d" % (i + 43), "name": name(i + 270, "转股"),
                        "underlying": stocks[i + 5]["id"], "bond": "110%03d" % (i * 3 + 43),
                        "price": round(stocks[i + 5]["preClose"] * 1.1, 2), "min": 10, "max": 1000000, "unit": 10,
                        "begin": "20260101", "end": "20300101"} for i in range(2)],
    "bondPutback": [{"ex": "1", "id": "182%03d" % 46, "name": name(271, "回售"), "bond": "110046",
                     "price": 100.3, "min": 10, "max": 1000000, "unit": 10, "begin": "20270110", "end": "20270120",
                     "cancelBegin": "20270110", "cancelEnd": "20270118"}],
    "etf": [{"ex": e["ex"], "id": e["id"], "name": e["name"], "creRedId": e["id"][:5] + str((int(e["id"][5]) + 1) % 10),
             "unit": 1000000, "estimateCash": 12000.0, "maxCashRatio": 0.5, "creRedType": "0",
             "navPerCU": round(e["preClose"] * 1000000, 2), "nav": e["preClose"], "cash": 11800.0} for e in etfs],
    "etfBasket": [{"ex": e["ex"], "etf": e["id"], "id": s["id"], "name": s["name"], "secEx": s["ex"],
                   "volume": 100 * rnd.randint(1, 30), "replace": "1", "premium": 0.1, "creRedType": "0"}
                  for e in etfs for s in rnd.sample([x for x in stocks if x["ex"] == e["ex"]], 10)],
    "tender": [{"ex": "1", "id": "706%03d" % 1, "purchaser": "990001", "name": name(440, "要约"), "underlying": stocks[10]["id"],
                "tender": name(441, "集团"), "price": round(stocks[10]["preClose"] * 1.15, 2),
                "begin": "20270105", "end": "20270203"}],
    "imcParams": [{"market": "9", "open": 1, "threshold": 42000000000.0, "posAmt": 41500000000.0, "status": 1},
                  {"market": "8", "open": 1, "threshold": 42000000000.0, "posAmt": 41200000000.0, "status": 1}],
    "imcRates": [{"from": "2", "to": "1", "bid": 0.8921, "offer": 0.9453, "mid": 0.9187, "market": m}
                 for m in ("9", "8")],
    "hkPriceTicks": [{"product": p, "market": m, "group": "0", "tickId": i + 1, "lower": lo, "upper": hi, "tick": t}
                     for p, m in (("k", "9"), ("d", "8")) for i, (lo, hi, t) in
                     enumerate([(0.01, 0.25, 0.001), (0.25, 0.5, 0.005), (0.5, 10, 0.01), (10, 20, 0.02),
                                (20, 100, 0.05), (100, 200, 0.1), (200, 500, 0.2), (500, 1000, 0.5)])],
}

# The securities the terminal's examples name, with fixed reference data. They
# come after every random draw above, so the rest of the data stays as it was.
used_names = {s["name"] for s in secs}


def fresh_name(suffix=""):
    for k in range(len(PREFIX) * len(PREFIX) * len(INDUSTRY)):
        a = PREFIX[(k * 7) % len(PREFIX)]
        b = PREFIX[(k // len(PREFIX) + k * 3 + 1) % len(PREFIX)]
        nm = a + b + INDUSTRY[(k // 3) % len(INDUSTRY)] + suffix
        if a != b and nm not in used_names:
            used_names.add(nm)
            return nm
    raise SystemExit("no free security name left")


EXAMPLES = [
    # id, exchange, product, type, market, unit, tick, lot, pre-close, limit, max volume, name suffix
    *[(i, "1", "1", "a", "1", "1", 0.01, 100, p, 0.10, 1000000, "") for i, p in (
        ("600000", 8.52), ("600011", 6.35), ("600012", 11.40), ("600016", 4.18), ("600017", 3.05),
        ("600018", 5.62), ("600019", 7.26), ("603033", 9.87), ("603063", 15.30), ("603077", 3.42),
        ("603083", 38.60), ("603087", 22.15), ("603111", 13.05), ("603123", 8.76), ("603130", 19.80),
        ("603290", 126.50), ("603345", 86.40), ("605018", 17.25))],
    *[(i, "1", "i", "*", "1", "1", 0.01, 200, p, 0.20, 100000, "") for i, p in (
        ("688009", 12.46), ("688068", 45.20), ("688207", 28.35), ("688256", 580.00), ("688268", 33.70),
        ("688269", 41.18), ("688307", 17.92), ("688322", 24.60), ("688339", 52.30), ("688385", 39.90),
        ("688981", 48.65))],
    ("002115", "2", "7", "B", "2", "1", 0.01, 100, 6.48, 0.10, 1000000, ""),
    ("002122", "2", "7", "B", "2", "1", 0.01, 100, 3.92, 0.10, 1000000, ""),
    ("300750", "2", "7", "I", "2", "1", 0.01, 100, 198.60, 0.20, 300000, ""),
    ("430047", "4", "j", "[", "a", "1", 0.01, 100, 12.35, 0.30, 1000000, ""),
    ("830799", "4", "j", "[", "a", "1", 0.01, 100, 9.56, 0.30, 1000000, ""),
    ("510300", "1", "3", "b", "1", "2", 0.001, 100, 3.875, 0.10, 1000000, "ETF"),
    ("159915", "2", "9", "N", "2", "2", 0.001, 100, 2.146, 0.10, 1000000, "ETF"),
]
for id_, ex, product, type_, market, unit, tick, lot, pre, pct, mx, suffix in EXAMPLES:
    add(id_, ex, fresh_name(suffix), product, type_, market, unit, tick, lot, pre, pct, 0, mx)
for hk_id, pre, lot in (("00700", 368.40, 100), ("00001", 45.25, 500)):   # Hong Kong connect
    hk_name = fresh_name("(港)")
    add(hk_id, "1", hk_name, "k", "&", "9", "1", 0.01, lot, pre, 100.0)
    add(hk_id, "2", hk_name, "d", "y", "8", "1", 0.01, lot, pre, 100.0)
for id_, ex in (("600000", "1"), ("600016", "1"), ("300750", "2"), ("688981", "1")):
    eligible.append({"id": id_, "ex": ex, "financing": True, "shortSelling": True,
                     "collateralRatio": 0.7, "financingRatio": 1.0, "shortRatio": 1.0, "positionQuota": 100000})
# The first demo account holds 600000 since an earlier day, so its examples can sell.
accounts[0]["positions"].append({"id": "600000", "ex": "1", "volume": 3000, "cost": 8.31})

# 600018 climbs to its upper limit in every session and seals there; the seal
# shrinks and now and then opens. The first demo account holds it, so a
# trigger order on the shrinking seal can sell.
next(s for s in secs if s["id"] == "600018")["sealsLimitUp"] = True
accounts[0]["positions"].append({"id": "600018", "ex": "1", "volume": 5000, "cost": 5.48})

# Open-end funds the primary market desk subscribes and redeems.
add("519800", "1", "华海货币", "3", "w", "1", "2", 0.001, 1, 1.0, 0.10, 0, 1000000000)
add("160105", "2", "天泰配置", "9", "r", "2", "2", 0.001, 100, 1.235, 0.10, 0, 1000000000)

# The credit client's ordinary account, with what its holdings cost: moved
# in as collateral they keep it.
accounts[2]["credit"] = {"ordinaryPositions": [{"id": "600036", "ex": "1", "volume": 3000, "cost": 49.15},
                                               {"id": "600001", "ex": "1", "volume": 1500, "cost": 18.23},
                                               {"id": "000091", "ex": "2", "volume": 800, "cost": 52.40}],
                         **accounts[2]["credit"]}

# The credit client holds the shares its financing debt bought.
financed = accounts[2]["credit"]["debts"][0]
accounts[2]["positions"].append({"id": financed["id"], "ex": financed["ex"], "volume": financed["volume"],
                                 "cost": financed["price"]})

# The option client holds 510050, the underlying of its contracts: the cover
# of two covered calls.
accounts[3]["positions"].append({"id": "510050", "ex": "1", "volume": 20000, "cost": 5.40})

# More issues of the day: convertible bonds, the STAR market, an additional
# offering, a Beijing issue priced by the subscriber, and an old issue.
reference["ipo"] += [
    {"ex": "1", "id": "754001", "name": "华海转债申购", "underlying": "113001", "underlyingName": "华海转债",
     "product": "4", "type": "E", "issueMode": "0", "min": 10, "max": 10000, "unit": 10, "price": 100.0,
     "date": "today"},
    {"ex": "2", "id": "370001", "name": "天泰转债申购", "underlying": "123001", "underlyingName": "天泰转债",
     "product": "a", "type": "T", "issueMode": "0", "min": 10, "max": 10000, "unit": 10, "price": 100.0,
     "date": "today"},
    {"ex": "1", "id": "787001", "name": "科创新材申购", "underlying": "688901", "underlyingName": "科创新材",
     "product": "i", "type": "a", "issueMode": "0", "min": 500, "max": 5500, "unit": 500, "price": 31.6,
     "date": "today"},
    {"ex": "1", "id": "730001", "name": "中天传媒增发", "underlying": "609001", "underlyingName": "中天传媒",
     "product": "1", "type": "a", "issueMode": "1", "min": 100, "max": 100000, "unit": 100, "price": 5.2,
     "date": "today"},
    {"ex": "4", "id": "889002", "name": "宏华精工申购", "underlying": "839902", "underlyingName": "宏华精工",
     "product": "j", "type": "[", "issueMode": "4", "min": 100, "max": 50000, "unit": 100, "price": 12.5,
     "minPrice": 11.0, "maxPrice": 14.0, "date": "today"},
    {"ex": "1", "id": "732009", "name": "远安旧股申购", "underlying": "609009", "underlyingName": "远安旧股",
     "product": "1", "type": "a", "issueMode": "0", "min": 500, "max": 12000, "unit": 500, "price": 9.9,
     "date": "20240105"},
]

data = {
    "seed": 20240101,
    "tradingDay": "",
    "quoteIntervalMs": 500,
    "fees": {"commissionRate": 0.00025, "commissionMin": 5.0, "stampTaxRate": 0.0005,
             "transferRate": 0.00001, "optionFeePerContract": 1.7},
    "fronts": [{"address": a, "kind": k, "nodeId": n} for a, k, n, _, _, _ in FRONTS],
    "securities": secs,
    "options": options,
    "accounts": accounts,
    "credit": {"cashQuota": 500000, "stockQuota": 300000, "eligible": eligible},
    "reference": reference,
}

out = os.path.join(ROOT, "Lanterm", "data", "api", "kpl", "sim", "broker.json")
os.makedirs(os.path.dirname(out), exist_ok=True)
with open(out, "w", encoding="utf-8") as f:
    json.dump(data, f, ensure_ascii=False, indent=1)
    f.write("\n")

# Address list: GBK, CRLF, numbered keys per list.
td = [x for x in FRONTS if x[1] == "td"]
md = [x for x in FRONTS if x[1] == "md"]
lz = [x for x in FRONTS if x[1] == "va"]
emd_sh = [FRONTS[9]]
emd_sz = [FRONTS[10]]
lines = ["[AddressCount]", "TDCount=%d" % len(td), "MDCount=%d" % len(md), "LZCount=%d" % len(lz),
         "EMDSHCount=%d" % len(emd_sh), "EMDSZCount=%d" % len(emd_sz), "", "[TD_List]"]
for i, (a, _, node, nm, kind, env) in enumerate(td, 1):
    lines += ["TD_AddressName%d=%s" % (i, nm), "TD_Address%d=%s" % (i, a), "TD_AddressType%d=%d" % (i, kind),
              "TD_AddressAccount%d=%d" % (i, env), "TD_NodeID%d=%s" % (i, node), "TD_CarrierType%d=1" % i]
lines += ["", "[MD_List]"]
for i, (a, _, node, nm, _, env) in enumerate(md, 1):
    lines += ["MD_AddressName%d=%s" % (i, nm), "MD_AddressType%d=1" % i, "MD_Address%d=%s" % (i, a),
              "MD_AddressAccount%d=%d" % (i, env), "MD_NodeID%d=%s" % (i, node), "MD_CarrierType%d=1" % i]
lines += ["", "[LZ_List]"]
for i, (a, _, _, nm, _, _) in enumerate(lz, 1):
    # The value-added client splits its address at ":" into host and port.
    lines += ["LZ_AddressName%d=%s" % (i, nm), "LZ_Address%d=%s" % (i, a.replace("tcp://", "", 1)),
              "LZ_CarrierType%d=1" % i]
for group, key, items in (("EMD_SH_List", "EMD_SH", emd_sh), ("EMD_SZ_List", "EMD_SZ", emd_sz)):
    lines += ["", "[%s]" % group]
    for i, (a, _, node, nm, _, _) in enumerate(items, 1):
        lines += ["%s_AddressName%d=%s" % (key, i, nm), "%s_Address%d=%s" % (key, i, a),
                  "%s_NodeID%d=%s" % (key, i, node), "%s_CarrierType%d=1" % (key, i)]
addr = os.path.join(ROOT, "Lanterm", "data", "addr", "address.ini")
os.makedirs(os.path.dirname(addr), exist_ok=True)
with open(addr, "wb") as f:
    f.write(("\r\n".join(lines) + "\r\n").encode("gbk"))
print("wrote", out, "and", addr, "-", len(secs), "securities,", len(options), "options")
