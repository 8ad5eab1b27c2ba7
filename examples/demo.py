"""A tour of tiq: book levels and their prices."""

from tiq import BidAskPair

level = BidAskPair(1_500_000_000, 1_750_000_000, 10, 12, 2, 3)
print(f"book level: bid {level.pretty_bid_px} x {level.bid_sz}, ask {level.pretty_ask_px} x {level.ask_sz}")
