#!/usr/bin/env python3
"""Generates the history and reference data of the simulated value-added
query library (vahistory.json) from the simulated broker's data file.

Usage: gen_va_history.py [--broker broker.json] [--out vahistory.json]
                         [--seed N] [--begin yyyyMMdd] [--end yyyyMMdd]

Deterministic for a given broker file and seed. Every account of the broker
gets orders, trades, deliveries, capital, fund details, holds and profits
(credit accounts also debts), login records; every security gets dividends,
equity structure and its last daily quotations; Hong Kong securities get share events.

The history tells one story with the broker's data: every trade and bank
transfer has its fund-flow entry and the balance runs on from entry to
entry; the holdings follow the trades and end, on the last day, as the
account's positions on file (volume and cost) with its money on file; each
security's daily prices end at its previous close.
"""
import argparse
import datetime as dt
import json
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..'))
DEFAULT_BROKER = os.path.join(ROOT, 'Lanterm', 'data', 'api', 'kpl', 'sim', 'broker.json')
DEFAULT_OUT = os.path.join(ROOT, 'Lanterm', 'data', 'api', 'kpl', 'sim', 'vahistory.json')

EX_TEXT = {'1': 'SH', '2': 'SZ', '3': 'HK', '4': 'BJ'}

FALLBACK_SECURITIES = [
    {'id': '600100', 'ex': '1', 'name': '岚海科技', 'preClose': 12.35},
    {'id': '600200', 'ex': '1', 'name': '鸥湾能源', 'preClose': 8.10},
    {'id': '510300', 'ex': '1', 'name': '舟行指数ETF', 'preClose': 3.95, 'type': 'E'},
    {'id': '000100', 'ex': '2', 'name': '北辰制造', 'preClose': 21.60},
    {'id': '300100', 'ex': '2', 'name': '远帆医药', 'preClose': 45.20},
    {'id': '830100', 'ex': '4', 'name': '青禾农业', 'preClose': 6.75},
    {'id': '00100', 'ex': '3', 'name': '港岚控股', 'preClose': 33.40},
    {'id': '113001', 'ex': '1', 'name': '岚海转债', 'preClose': 118.5, 'type': 'B'},
]
FALLBACK_ACCOUNTS = [
    {'userId': '10001', 'investorId': '10001', 'kind': 1, 'nodeIds': ['1']},
    {'userId': '20001', 'investorId': '20001', 'kind': 2, 'nodeIds': ['1']},
]


def trading_days(begin, end):
    d = begin
    out = []
    while d <= end:
        if d.weekday() < 5:
            out.append(d)
        d += dt.timedelta(days=1)
    return out


def ymd(d):
    return d.strftime('%Y%m%d')


def hms(rng):
    # Inside the two trading sessions.
    if rng.random() < 0.5:
        sec = 9 * 3600 + 30 * 60 + rng.randrange(2 * 3600)
    else:
        sec = 13 * 3600 + rng.randrange(2 * 3600)
    return '%02d:%02d:%02d' % (sec // 3600, sec // 60 % 60, sec % 60)


def price_path(rng, last_close, days):
    """Daily prices that end at the close the broker's data gives as the
    previous close of the trading day."""
    p = last_close
    closes = []
    for _ in days:
        closes.append(p)
        p = max(0.5, round(p / (1 + rng.gauss(0, 0.018)), 2))
    closes.reverse()
    path = {}
    pre = p
    for d, close in zip(days, closes):
        o = round(pre * (1 + rng.gauss(0, 0.006)), 2)
        hi = round(max(o, close) * (1 + abs(rng.gauss(0, 0.008))), 2)
        lo = round(min(o, close) * (1 - abs(rng.gauss(0, 0.008))), 2)
        path[ymd(d)] = (pre, o, hi, lo, close)
        pre = close
    return path


BIZ_SUBJECT = {'0': '证券买入', '1': '证券卖出', 'i': '融资买入', 'k': '卖券还款'}


def plan_trades(rng, acct, traded, end_volume, days, paths):
    """The orders of the window, each day's in time order, and the bank
    transfers. What the account holds at the end it held before and only
    sold from, so its cost price stays what it is on file; the other
    securities are bought and sold, and sold out by the end."""
    credit = acct.get('kind', 1) == 2
    held = [k for k in traded if k in end_volume]
    others = [k for k in traded if k not in end_volume]
    pos = {k: 0 for k in others}
    sold = {k: 0 for k in held}
    plan = []
    for d in days:
        day = ymd(d)
        events = [('order', hms(rng)) for _ in range(rng.choice([1, 2, 2, 3, 4]))]
        if rng.random() < 0.08:
            events.append(('bank', hms(rng)))
        for kind, t in sorted(events, key=lambda e: e[1]):
            if kind == 'bank':
                amt = float(rng.choice([10000, 20000, 50000]))
                plan.append({'kind': 'bank', 'day': day, 'time': t, 'amount': amt, 'in': rng.random() < 0.6})
                continue
            keep = held and (not others or rng.random() < 0.25)
            k = rng.choice(held if keep else others)
            pre, o, hi, lo, close = paths[traded[k]['id']][day]
            buy = not keep and (pos[k] < 100 or rng.random() < 0.55)
            if credit:
                direction = rng.choice(['0', 'i']) if buy else rng.choice(['1', 'k'])
            else:
                direction = '0' if buy else '1'
            vol = 100 * (rng.randint(1, 5) if keep else rng.randint(1, 20))
            if not buy and not keep:
                vol = min(vol, pos[k])
            price = round(rng.uniform(lo, hi), 2)
            status = rng.choices(['4', '6', '5', '7', '3'], [70, 12, 8, 5, 5])[0]
            traded_vol = {'4': vol, '6': 0, '5': vol // 200 * 100, '7': 0, '3': vol // 200 * 100}[status]
            plan.append({'kind': 'order', 'day': day, 'time': t, 'key': k, 'direction': direction, 'volume': vol,
                         'price': price, 'status': status, 'traded': traded_vol, 'ms': rng.randrange(1000)})
            if keep:
                sold[k] += traded_vol
            else:
                pos[k] += traded_vol if buy else -traded_vol
    last = ymd(days[-1])
    for k in others:
        if pos[k] > 0:
            close = paths[traded[k]['id']][last][4]
            plan.append({'kind': 'order', 'day': last, 'time': '15:00:00', 'key': k,
                         'direction': 'k' if credit else '1', 'volume': pos[k], 'price': close, 'status': '4',
                         'traded': pos[k], 'ms': 0})
    start = {k: end_volume[k] + sold[k] for k in held}
    start.update({k: 0 for k in others})
    return plan, start


def fees(amount, buy):
    fee = round(max(5.0, amount * 0.00025), 2)
    stamp = round(amount * 0.0005, 2) if not buy else 0.0
    transfer = round(amount * 0.00001, 2)
    return fee, stamp, transfer


def account_history(rng, acct, secs, days, paths):
    inv = acct['investorId']
    credit = acct.get('kind', 1) == 2
    stock_secs = [s for s in secs if s['ex'] in '124' and s.get('type', 'a') not in 'B']
    by_key = {(s['id'], s['ex']): s for s in secs}
    # The history ends with what the account holds on file when the trading
    # day starts: its volumes and their cost.
    end_volume, end_cost = {}, {}
    for p in acct.get('positions', []):
        k = (p['id'], p['ex'])
        if k in by_key and p.get('side', 'L') == 'L' and p['volume'] > 0:
            end_volume[k] = p['volume']
            end_cost[k] = round(p['volume'] * p.get('cost', 0.0), 2)
    others = [s for s in stock_secs if (s['id'], s['ex']) not in end_volume]
    traded = {k: by_key[k] for k in end_volume}
    for s in rng.sample(others, min(max(0, 6 - len(traded)) + 2, len(others))):
        traded[(s['id'], s['ex'])] = s
    plan, start = plan_trades(rng, acct, traded, end_volume, days, paths)
    start_cost = {k: end_cost[k] / end_volume[k] * start[k] if k in end_volume else 0.0 for k in traded}

    # Money: the window ends with the money on file; a withdrawal on its
    # last day takes what came in beyond that, and the starting money is
    # enough for every day.
    net, low = 0.0, 0.0
    for e in plan:
        if e['kind'] == 'bank':
            net += e['amount'] if e['in'] else -e['amount']
        elif e['traded'] > 0:
            amount = round(e['price'] * e['traded'], 2)
            buy = e['direction'] in '0i'
            fee, stamp, transfer = fees(amount, buy)
            net += -(amount + fee + transfer) if buy else amount - fee - stamp - transfer
        low = min(low, net)
    available = float(acct.get('available', 500000.0))
    withdraw = max(0.0, net - available, -(available - net + low))
    if withdraw > 0:
        withdraw = float(-(-withdraw // 10000) * 10000)
        plan.append({'kind': 'bank', 'day': ymd(days[-1]), 'time': '15:20:00', 'amount': withdraw, 'in': False})
    cash = round(available - net + withdraw, 2)

    shareholder = {s['ex']: acct.get('sh', {}).get(s['ex'], ('A' if s['ex'] == '1' else '0') + inv.rjust(9, '0')[-9:]) for s in secs}
    orders, trades, deliveries, capital, funds, holds, debts = [], [], [], [], [], [], []
    pos = dict(start)
    cost = dict(start_cost)
    serial = 1
    order_no = 1
    trade_no = 1
    first = ymd(days[0])
    prev_asset = cash + sum(pos[k] * paths[traded[k]['id']][first][0] for k in traded)
    by_day = {}
    for e in plan:
        by_day.setdefault(e['day'], []).append(e)
    for d in days:
        day = ymd(d)
        deposit = withdrawn = 0.0
        for e in by_day.get(day, []):
            t = e['time']
            if e['kind'] == 'bank':
                amt = e['amount']
                cash = round(cash + (amt if e['in'] else -amt), 2)
                deposit += amt if e['in'] else 0.0
                withdrawn += 0.0 if e['in'] else amt
                funds.append({
                    'SerialNum': '%s%05d' % (day, serial), 'TradingDay': day, 'PostTime': t,
                    'CustomerID': inv, 'BizSubject': '银行转存' if e['in'] else '银行转取',
                    'Deposit': amt if e['in'] else 0.0, 'Withdraw': 0.0 if e['in'] else amt,
                    'FundBalance': cash, 'Summary': '银证转账', 'Exchange': '', 'SecurityID': ''})
                serial += 1
                continue
            k = e['key']
            s = traded[k]
            direction, vol, price, status, traded_vol = e['direction'], e['volume'], e['price'], e['status'], e['traded']
            buy = direction in '0i'
            sysid = '%s%06d' % (day[2:], order_no)
            order_no += 1
            orders.append({
                'CustomerID': inv, 'SecurityID': s['id'], 'PriceType': '2', 'Direction': direction,
                'LimitPrice': price, 'VolumeTotalOriginal': vol, 'TimeCondition': '3',
                'VolumeCondition': '1', 'ExchangeID': s['ex'], 'ShareholderID': shareholder[s['ex']],
                'OrderStatus': status, 'VolumeTraded': traded_vol, 'OrderDate': day,
                'OrderTime': t + '.%03d' % e['ms'],
                'StatusMsg': {'7': '价格超出涨跌停限制', '6': '已撤单'}.get(status, '委托成功'),
                'TradeAmount': round(price * traded_vol, 2), 'OrderSysID': sysid})
            if traded_vol <= 0:
                continue
            amount = round(price * traded_vol, 2)
            fee, stamp, transfer = fees(amount, buy)
            actual = round(-(amount + fee + transfer) if buy else amount - fee - stamp - transfer, 2)
            close_profit = 0.0
            if buy:
                pos[k] += traded_vol
                cost[k] += amount + fee + transfer
            else:
                taken = cost[k] * min(1.0, traded_vol / pos[k]) if pos[k] > 0 else 0.0
                close_profit = round(actual - taken, 2)
                cost[k] -= taken
                pos[k] -= traded_vol
            cash = round(cash + actual, 2)
            tid = '%s%07d' % (day[2:], trade_no)
            trade_no += 1
            trades.append({
                'CustomerID': inv, 'SecurityID': s['id'], 'ExchangeID': s['ex'], 'TradeID': tid,
                'Direction': direction, 'ShareholderID': shareholder[s['ex']], 'Price': price,
                'Volume': traded_vol, 'TradeDate': day, 'TradeTime': t, 'Commission': fee,
                'OrderSysID': sysid})
            deliveries.append({
                'CustomerID': inv, 'TradeDate': day, 'TradeTime': t, 'SecurityID': s['id'],
                'SecurityName': s['name'], 'Exchange': EX_TEXT[s['ex']],
                'BSKind': '证券买入' if buy else '证券卖出',
                'ActualAmount': actual,
                'TradeAmount': amount, 'TradeVolume': traded_vol, 'TradePrice': price, 'StampTax': stamp,
                'TransferFee': transfer, 'Commission': fee, 'ExchangeFee': round(amount * 0.0000487, 2),
                'SerialNum': serial if credit else '%s%05d' % (day, serial),
                'ShareholderID': shareholder[s['ex']], 'ShareBalance': pos[k],
                'FundBalance': cash,
                'OpenCostPrice': round(cost[k] / pos[k], 3) if pos[k] else 0.0,
                'CloseProfit': close_profit})
            # Every trade moves money: the fund flow has it.
            funds.append({
                'SerialNum': '%s%05d' % (day, serial), 'TradingDay': day, 'PostTime': t,
                'CustomerID': inv, 'BizSubject': BIZ_SUBJECT[direction],
                'Deposit': actual if actual > 0 else 0.0, 'Withdraw': -actual if actual < 0 else 0.0,
                'FundBalance': cash, 'Summary': '%s %s %d股' % (BIZ_SUBJECT[direction], s['name'], traded_vol),
                'Exchange': EX_TEXT[s['ex']], 'SecurityID': s['id']})
            serial += 1
            if credit and direction == 'i':
                debts.append({
                    'TradingDate': day, 'CustomerID': inv, 'OpenDate': day, 'DebtKind': 1,
                    'ExchangeID': s['ex'], 'ShareholderID': shareholder[s['ex']], 'SecurityID': s['id'],
                    'FinanceVolume': traded_vol, 'ShortVolume': 0, 'DebtAmount': amount,
                    'DebtInterest': round(amount * 0.0835 / 360 * rng.randint(1, 30), 2),
                    'RepaidAmount': 0.0, 'RepaidVolume': 0, 'DebtStatus': 0})
        mv = round(sum(pos[k] * paths[traded[k]['id']][day][4] for k in traded), 2)
        debt = sum(x['DebtAmount'] for x in debts)
        asset = round(cash + mv, 2)
        row = {'TradingDay': day, 'CustomerID': inv, 'TotalAsset': asset,
               'CustomerFund': cash, 'TotalMarketValue': mv,
               'Deposit': deposit, 'Withdraw': withdrawn,
               'DayProfit': round(asset - prev_asset - deposit + withdrawn, 2)}
        prev_asset = asset
        if credit:
            row.update({'TotalDebt': round(debt, 2), 'NetAsset': round(cash + mv - debt, 2),
                        'TotalInterest': round(debt * 0.0835 / 360, 2)})
        else:
            row.update({'BondNotDue': 0.0, 'FundMarketValue': 0.0, 'OTCAsset': 0.0})
        capital.append(row)
        for k, s in traded.items():
            if pos[k] > 0:
                holds.append({'TradingDay': day, 'CustomerID': inv, 'ShareholderID': shareholder[s['ex']],
                              'Exchange': EX_TEXT[s['ex']], 'SecurityID': s['id'], 'Position': pos[k],
                              'PositionCost': round(cost[k], 2),
                              'AccumProfit': round(pos[k] * paths[s['id']][day][4] - cost[k], 2),
                              'OpenCostPrice': round(cost[k] / pos[k], 3)})
    profits = []
    end = ymd(days[-1])
    for k, s in traded.items():
        mine = [t for t in trades if (t['SecurityID'], t['ExchangeID']) == k]
        buys = sum(t['Price'] * t['Volume'] for t in mine if t['Direction'] in '0i')
        sells = sum(t['Price'] * t['Volume'] for t in mine if t['Direction'] in '1k')
        begin_mv = start[k] * paths[s['id']][first][0]
        end_mv = pos[k] * paths[s['id']][end][4]
        profits.append({'CustomerID': inv, 'ExchangeID': s['ex'], 'SecurityID': s['id'],
                        'BeginMarketValue': round(begin_mv, 2), 'EndMarketValue': round(end_mv, 2),
                        'OpenAmount': round(buys, 2), 'CloseAmount': round(sells, 2),
                        'Profit': round(end_mv + sells - buys - begin_mv, 2), 'EndDate': end,
                        'BeginPosition': start[k], 'EndPosition': pos[k]})
    logins = []
    for d in rng.sample(days, min(12, len(days))):
        login_time = hms(rng)
        ip = '10.%d.%d.%d' % (rng.randrange(256), rng.randrange(256), rng.randrange(1, 255))
        mac = '00-1A-%02X-%02X-%02X-%02X' % tuple(rng.randrange(256) for _ in range(4))
        refused = rng.choice('0000001') == '1'   # one login in seven is refused
        logins.append({'UserID': acct['userId'], 'MarketType': '2' if credit else '1',
                       'AuthMode': '0', 'DeviceClass': '1',
                       'LoginDate': ymd(d), 'LoginTime': login_time, 'IPAddress': ip, 'MacAddress': mac,
                       'TerminalInfo': 'PC;IIP=NA;IPORT=NA',
                       'LoginStatus': 0 if refused else 1, 'ErrorID': 11 if refused else 0,
                       'ErrorMsg': '用户名或密码错误' if refused else '',
                       'NodeID': int((acct.get('nodeIds') or ['0'])[0] or 0)})
    logins.sort(key=lambda r: (r['LoginDate'], r['LoginTime']))
    out = {'orders': orders, 'trades': trades, 'deliveries': deliveries, 'capital': capital,
           'fundDetails': funds, 'holds': holds, 'profits': profits, 'loginRecords': logins}
    if credit:
        out['debts'] = debts
    return out


def is_hk(s):
    # Hong Kong shares: listed in Hong Kong, or traded through the connect
    # programmes under Shanghai or Shenzhen with their five-digit code.
    return s['ex'] == '3' or (s['ex'] in '12' and len(s['id']) == 5)


def security_data(rng, s, days, path, quote_days, hk_events):
    out = {}
    kind = s.get('type', 'a')
    day_rows = []
    for d in days[-quote_days:]:
        pre, o, hi, lo, close = path[ymd(d)]
        vol = rng.randrange(100000, 5000000)
        row = {'TradingDay': ymd(d), 'SecurityID': s['id'], 'ExchangeID': s['ex'],
               'PreClosePrice': pre, 'OpenPrice': o, 'HighestPrice': hi, 'LowestPrice': lo,
               'ClosePrice': close, 'Volume': vol, 'Turnover': round(vol * (hi + lo) / 2, 2)}
        if kind == 'B':
            row['AccruedInterest'] = round(rng.uniform(0.1, 1.5), 4)
        day_rows.append(row)
    out['days'] = day_rows
    if is_hk(s) and s['id'] in hk_events:
        # The twin under the other connect exchange: the company's same events.
        out['hkEvents'] = hk_events[s['id']]
    elif is_hk(s):
        events = []
        for i in range(rng.randint(3, 8)):
            d = rng.choice(days)
            etype = rng.choice([1, 1, 2, 3])
            events.append({'SecurityID': s['id'], 'EventID': 'E%s%03d' % (ymd(d), i), 'EventType': etype,
                           'EventDate': ymd(d), 'PayDate': ymd(d + dt.timedelta(days=14)),
                           'Amount': round(rng.uniform(0.05, 1.2), 3), 'Currency': 'HKD',
                           'Description': {1: '末期股息', 2: '股份拆细', 3: '供股'}[etype]})
        out['hkEvents'] = hk_events[s['id']] = sorted(events, key=lambda e: e['EventDate'])
    elif kind not in 'B':
        divs = []
        year = 2010
        while year <= 2026:
            if rng.random() < 0.8:
                d = dt.date(year, rng.randint(5, 8), rng.randint(1, 28))
                cash = round(rng.uniform(0.05, 0.8), 3)
                ratio = rng.choice([0, 0, 0, 0.1, 0.2, 0.3])
                divs.append({'SecurityID': s['id'], 'ExchangeID': s['ex'], 'ExDividendDate': ymd(d),
                             'RecordDate': ymd(d - dt.timedelta(days=1)), 'CashPerShare': cash,
                             'ShareRatio': ratio,
                             'PlanText': '每10股派%.2f元' % (cash * 10) + ('送%d股' % round(ratio * 10) if ratio else '')})
            year += 1
        out['dividends'] = divs
        eq = []
        total = float(rng.randrange(5, 500)) * 1e8
        for year in range(2018, 2027):
            total *= 1 + rng.choice([0, 0, 0.1, 0.2])
            flt = total * rng.uniform(0.6, 1.0)
            # The service counts shares in ten-thousands.
            eq.append({'SecurityID': s['id'], 'ExchangeID': s['ex'], 'ChangeDate': '%d0630' % year,
                       'TotalShares': round(total) / 1e4, 'FloatShares': round(flt) / 1e4,
                       'RestrictedShares': (round(total) - round(flt)) / 1e4})
        out['equity'] = eq
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--broker', default=DEFAULT_BROKER)
    ap.add_argument('--out', default=DEFAULT_OUT)
    ap.add_argument('--seed', type=int, default=20261216)
    ap.add_argument('--begin', default='20260601')
    ap.add_argument('--end', default='20261215')
    ap.add_argument('--quote-days', type=int, default=20,
                    help='daily quotations kept per security (the last N trading days)')
    args = ap.parse_args()

    secs, accounts = FALLBACK_SECURITIES, FALLBACK_ACCOUNTS
    if os.path.exists(args.broker):
        with open(args.broker, encoding='utf-8') as f:
            broker = json.load(f)
        secs = [{'id': s['id'], 'ex': str(s.get('ex', '1')), 'name': s.get('name', s['id']),
                 'preClose': s.get('preClose', 10.0), 'type': str(s.get('type', 'a'))}
                for s in broker.get('securities', [])] or secs
        accounts = [{'userId': a['userId'], 'investorId': a['investorId'], 'kind': a.get('kind', 1),
                     'nodeIds': a.get('nodeIds', []), 'positions': a.get('positions', []),
                     'available': a.get('funds', {}).get('available', 1000000.0),
                     'sh': {str(x.get('ex', '1')): x['id'] for x in a.get('shareholders', []) if x.get('main', True)}}
                    for a in broker.get('accounts', []) if a.get('kind', 1) in (1, 2)] or accounts
    else:
        print('broker data not found, using built-in sample: %s' % args.broker, file=sys.stderr)

    rng = random.Random(args.seed)
    days = trading_days(dt.datetime.strptime(args.begin, '%Y%m%d').date(),
                        dt.datetime.strptime(args.end, '%Y%m%d').date())
    if not days:
        sys.exit('no trading days between %s and %s' % (args.begin, args.end))
    paths = {s['id']: price_path(rng, float(s['preClose']), days) for s in secs}
    data = {'version': 1, 'generator': 'tools/gen/gen_va_history.py', 'seed': args.seed,
            'accounts': {}, 'securities': {}}
    for a in accounts:
        data['accounts'][a['investorId']] = account_history(rng, a, secs, days, paths)
    hk_events = {}
    for s in secs:
        data['securities']['%s_%s' % (s['id'], s['ex'])] = security_data(rng, s, days, paths[s['id']],
                                                                         max(1, args.quote_days), hk_events)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    tmp = args.out + '.tmp'
    with open(tmp, 'w', encoding='utf-8') as f:
        json.dump(data, f, ensure_ascii=False, separators=(',', ':'), sort_keys=True)
    os.replace(tmp, args.out)
    print('%s: %d accounts, %d securities, %d days' % (args.out, len(accounts), len(secs), len(days)))


if __name__ == '__main__':
    main()
